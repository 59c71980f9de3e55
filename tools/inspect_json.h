// The JSON export of velsora-inspect: every field of a block as one document.
#pragma once

#include <ostream>

#include "tools/block_source.h"

namespace velsora::tools {

/* The block as the json command writes it: source, variant, sections, records and every field's value. */
void write_block_json(std::ostream& out, const tuning_bytes& block);

}  // namespace velsora::tools
