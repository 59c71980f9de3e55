// SPDX-License-Identifier: Apache-2.0
// How the tools' shared code fails.  It throws tool_error, or a type derived
// from it that adds what a caller may act on (the errno of a file_error, the
// usage line of a bad_usage); it never prints and never ends the process.  A
// tool's main runs its body through run_tool, which prints the message and
// returns the exit status named for the error: EXIT_USAGE for bad_usage,
// EXIT_BAD_INPUT for every other tool_error, EXIT_FAULT for anything else.
// A finding (a property broken, blocks that differ) is no error: the command
// that finds it returns EXIT_CHECK_FAILED.
#pragma once

#include <stdexcept>
#include <string>

namespace velsora::tools {

/* A failure of the tool's input or files; what() is the whole message, without the tool's name. */
class tool_error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/* A command line the tool refuses; what() is the message, command() the
   command it is for ("velsora-inspect show"), usage() the usage line. */
class bad_usage : public tool_error {
public:
    bad_usage(const std::string& command, const std::string& message, const std::string& usage)
        : tool_error(message), command_(command), usage_(usage) {}
    const std::string& command() const { return command_; }
    const std::string& usage() const { return usage_; }

private:
    std::string command_;
    std::string usage_;
};

}  // namespace velsora::tools
