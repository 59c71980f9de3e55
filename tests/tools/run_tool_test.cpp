// SPDX-License-Identifier: Apache-2.0
// How a tool ends: the error its body throws becomes one message on standard
// error and the exit status named for it; a command line that asks for help
// or the version ends the tool without an error.
#include "tools/lib/run_tool.h"

#include <gtest/gtest.h>

#include <CLI/CLI.hpp>
#include <functional>
#include <new>
#include <ostream>
#include <string>
#include <vector>

#include "tools/lib/command_line.h"
#include "tools/lib/exit_status.h"
#include "tools/lib/input_file.h"
#include "tools/lib/tool_error.h"

namespace {

namespace tools = velsora::tools;

/* The body run_tool runs in a case; a plain function, as run_tool takes one. */
std::function<int()> current_body;
int run_current(int, char**) {
    return current_body();
}

struct ending_case {
    const char* name;
    std::function<int()> body;
    int status;
    std::string message;
};

/* A case by its name in messages too. */
void PrintTo(const ending_case& c, std::ostream* out) {
    *out << c.name;
}

class tool_ending : public testing::TestWithParam<ending_case> {};

TEST_P(tool_ending, gives_its_status_and_one_message) {
    tools::set_program_name("velsora-probe");
    current_body = GetParam().body;
    testing::internal::CaptureStderr();
    const int status = tools::run_tool(run_current, 0, nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), GetParam().message);
    EXPECT_EQ(status, GetParam().status);
}

const ending_case ENDINGS[] = {
    {"returns_ok", [] { return tools::EXIT_OK; }, 0, ""},
    {"returns_a_finding", [] { return tools::EXIT_CHECK_FAILED; }, 1, ""},
    {"bad_input", []() -> int { throw tools::tool_error("the block has no field x"); }, 2,
     "velsora-probe: the block has no field x\n"},
    {"file_unreadable",
     []() -> int { throw tools::file_error("read", "a.bin", "No such file or directory"); }, 2,
     "velsora-probe: cannot read 'a.bin': No such file or directory\n"},
    {"bad_usage",
     []() -> int {
         throw tools::bad_usage("velsora-probe show", "unknown option '-q'",
                                "usage: velsora-probe show NAME\n");
     },
     2, "velsora-probe show: unknown option '-q'\nusage: velsora-probe show NAME\n"},
    {"out_of_memory", []() -> int { throw std::bad_alloc(); }, 2, "velsora-probe: out of memory\n"},
    {"fault_of_its_own", []() -> int { throw std::logic_error("a broken invariant"); }, 2,
     "velsora-probe: a broken invariant\n"},
    {"not_an_exception", []() -> int { throw 7; }, 2, "velsora-probe: an unknown fault\n"},
};

INSTANTIATE_TEST_SUITE_P(run_tool, tool_ending, testing::ValuesIn(ENDINGS),
                         [](const testing::TestParamInfo<ending_case>& info) { return info.param.name; });

/* The line parsed into an app of one option; false when it asked for help or the version. */
bool parse(std::vector<std::string> words, std::string& printed) {
    CLI::App app{"probes the command line", "velsora-probe"};
    tools::set_up_tool(app, "[--count N]");
    int count = 0;
    app.add_option("--count", count, "how many");
    std::vector<char*> argv;
    words.insert(words.begin(), "velsora-probe");
    for (std::string& word : words) argv.push_back(word.data());
    testing::internal::CaptureStdout();
    const bool go_on = tools::parse_command_line(app, static_cast<int>(argv.size()), argv.data());
    printed = testing::internal::GetCapturedStdout();
    return go_on;
}

TEST(command_line, help_and_version_end_the_tool_without_an_error) {
    std::string printed;
    EXPECT_FALSE(parse({"--help"}, printed));
    EXPECT_TRUE(printed.starts_with("usage: velsora-probe [--count N]\n")) << printed;
    EXPECT_FALSE(parse({"--version"}, printed));
    EXPECT_TRUE(printed.starts_with("velsora-probe ")) << printed;
    EXPECT_TRUE(parse({"--count", "3"}, printed));
    EXPECT_EQ(printed, "");
}

TEST(command_line, a_bad_argument_throws_the_command_and_its_usage_line) {
    std::string printed;
    try {
        (void)parse({"--count"}, printed);
        FAIL() << "a missing value was taken";
    } catch (const tools::bad_usage& e) {
        EXPECT_EQ(e.command(), "velsora-probe");
        EXPECT_EQ(std::string(e.what()), "--count needs a value");
        EXPECT_EQ(e.usage(), "usage: velsora-probe [--count N]\n");
    }
}

}  // namespace
