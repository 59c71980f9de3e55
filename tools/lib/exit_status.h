// SPDX-License-Identifier: Apache-2.0
// The exit statuses of the host tools, each named for what it tells the
// caller.  Only a tool's main chooses one (tools/lib/run_tool.h); the values
// are the ones the tools' help, docs and scripts rely on.
#pragma once

namespace velsora::tools {

/* The tool did what was asked, and what it checks holds. */
inline constexpr int EXIT_OK = 0;
/* The tool ran, and what it checks does not hold: a property is broken, the
   blocks differ, a capture is no variant, a host record changed. */
inline constexpr int EXIT_CHECK_FAILED = 1;
/* Input the tool cannot use: a sheet, a block or a value it refuses, or a
   file it cannot read or write. */
inline constexpr int EXIT_BAD_INPUT = 2;
/* A command line the tool cannot parse. */
inline constexpr int EXIT_USAGE = 2;
/* The tool could not finish for a reason of its own: out of memory, or a
   fault that is not one of the above. */
inline constexpr int EXIT_FAULT = 2;

}  // namespace velsora::tools
