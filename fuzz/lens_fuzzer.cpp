// SPDX-License-Identifier: Apache-2.0
// Feeds arbitrary lens-info file contents to get_lens_type of a freshly loaded
// library and checks the type, the logged number and that no file stays open.
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/fresh_library.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/live_heap_watch.h"
#include "platform/lens_file.h"
#include "tests/support/velsora_library.h"

namespace {

// Installs the input as the lens file's contents, puts the library back to its just-loaded state
// and compares its answer with a number worked out here from the same bytes. Contents, counters
// and log capture must be in place before the first query, since that query is the one expected to
// open the file and log. A second query then has to give the same type without another open or log
// line.
constexpr std::size_t MAX_CONTENTS = 200;
constexpr std::size_t COUNTED_BYTES = 50;

// The number the first 50 bytes hold, read by the C library and clamped to int.
int expected_lens_info(const std::string& contents) {
    // Going through c_str() also ends the text at its first zero byte. The cut at 50 can split a
    // number: 49 spaces followed by 9535 count as 9.
    const std::string counted(contents.substr(0, COUNTED_BYTES).c_str());
    // Text without a leading number gives 0, and so type 2. Values beyond long long stop at its
    // limits and are then clamped to int like the others.
    const long long value = std::strtoll(counted.c_str(), nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    velsora_fuzz::initialize(argc, argv, MAX_CONTENTS);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const velsora_fuzz::heap_watch watch;
    // Returning -1 keeps the input out of libFuzzer's corpus.
    if (size > MAX_CONTENTS) return -1;
    const std::string contents(reinterpret_cast<const char*>(data), size);
    velsora::lens_file::set_contents(contents);
    velsora::lens_file::reset_counts();

    velsora_test::log_capture log;
    const velsora_test::loaded_library& library = velsora_fuzz::fresh_library();
    const std::int32_t lens_type = library.get_lens_type();
    const int lens_info = expected_lens_info(contents);

    FUZZ_EXPECT(lens_type == 1 || lens_type == 2, "lens type %d", lens_type);
    FUZZ_EXPECT(lens_type == (lens_info == 9535 ? 1 : 2), "lens type %d for lens_info %d", lens_type,
                lens_info);
    FUZZ_EXPECT(library.get_lens_type() == lens_type, "the cached type changed");
    // Checked after both queries, so a second open by the repeated call would show here.
    FUZZ_EXPECT(velsora::lens_file::opens() == 1, "%d opens", velsora::lens_file::opens());
    FUZZ_EXPECT(velsora::lens_file::open_now() == 0, "the lens-info file stays open");
    const auto lines = log.lines();
    // Must precede the uses of lines[0]: a failed expectation aborts before an empty list is
    // indexed.
    FUZZ_EXPECT(lines.size() == 1, "%zu log lines", lines.size());
    const std::string expected = "get_lens_type() : lens_info=" + std::to_string(lens_info) + "\n";
    FUZZ_EXPECT(lines[0].text == expected, "logged '%s', expected '%s'", lines[0].text.c_str(),
                expected.c_str());
    FUZZ_EXPECT(lines[0].priority == 4 && lines[0].tag == "pixhost-product", "priority or tag");
    return 0;
}
