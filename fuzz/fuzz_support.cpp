// SPDX-License-Identifier: Apache-2.0
#include "fuzz/fuzz_support.h"

#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fresh_library.h"

namespace velsora_fuzz {

// Makes the library's first load, so that its snapshot exists before any input runs, and then
// hands the flags to default_max_len, which swaps in a longer argument array unless a -max_len=
// flag is already there.
void initialize(int* argc, char*** argv, std::size_t max_input) {
    fresh_library();
    default_max_len(argc, argv, max_input);
}

void default_max_len(int* argc, char*** argv, std::size_t max_input) {
    constexpr char MAX_LEN[] = "-max_len=";
    for (int i = 1; i < *argc; ++i) {
        if (std::strncmp((*argv)[i], MAX_LEN, sizeof MAX_LEN - 1) == 0) return;
    }
    // Both are static because *argv points into them after this function returns.
    static std::string flag;
    static std::vector<char*> arguments;
    flag = MAX_LEN + std::to_string(max_input);
    arguments.assign(*argv, *argv + *argc);
    arguments.insert(arguments.begin() + 1, flag.data());
    // The closing null keeps argv in the form C programs expect; *argc does not count it.
    arguments.push_back(nullptr);
    *argc += 1;
    *argv = arguments.data();
}

}  // namespace velsora_fuzz
