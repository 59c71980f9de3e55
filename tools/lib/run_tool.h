// SPDX-License-Identifier: Apache-2.0
// A tool's main: its name in its messages, the catch that turns an error into
// its message and exit status, and the check that its output was written.
#pragma once

namespace velsora::tools {

/* Names the tool in its messages. */
void set_program_name(const char* name);
/* The name set_program_name gave. */
const char* program_name();

/* Runs a tool's main body and returns its status.  A tool_error that reaches
   it ends the tool with "<program>: message" and EXIT_BAD_INPUT, a bad_usage
   with "<command>: message", the usage line and EXIT_USAGE; anything else (out
   of memory among it) with its message and EXIT_FAULT, never an abort.  A
   write past the file-size limit fails with a message, not SIGXFSZ. */
int run_tool(int (*body)(int, char**), int argc, char** argv) noexcept;

/* Writes out standard output; the status, or EXIT_BAD_INPUT with a message
   when any of it could not be written. */
int finish_output(int status);

}  // namespace velsora::tools
