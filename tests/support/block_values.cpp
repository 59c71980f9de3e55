// SPDX-License-Identifier: Apache-2.0
#include "tests/support/block_values.h"

#include <stdexcept>

#include "tools/lib/scalar_kinds.h"
#include "tools/lib/sheet_scalars.h"

namespace velsora_test {

// Gives a stored scalar as sheet text and, for a float, adds its raw bits as two hex digits a
// byte, so a 4-byte float shows eight and NaNs with different payloads stay distinguishable.
std::string value_text(const velsora::layout::type_info& type, const std::uint8_t* bytes) {
    if (type.is_record()) throw std::invalid_argument("a record is not a stored scalar");
    std::string text = velsora::sheets::scalar_text(type, bytes);
    if (!velsora::tools::is_float(type.kind)) return text;
    return text + " (" +
           velsora::tools::hex(velsora::tools::stored_bits(bytes, type.size), int(2 * type.size)) + ")";
}

}  // namespace velsora_test
