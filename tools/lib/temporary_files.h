// SPDX-License-Identifier: Apache-2.0
// The temporary files a tool has made beside its targets and not yet put in
// place or removed: SIGINT or SIGTERM (unless the tool was started with them
// ignored) removes them all, then ends the tool as the signal ends it (status
// 130 or 143 in a shell), so an interrupted write leaves the old files as they
// were and nothing beside them.
#pragma once

#include <string>

namespace velsora::tools {

/* mkstemp() of the pattern, which it overwrites with the name made; the file
   is pending from then on.  -1, with errno set, when none can be made. */
int make_temporary(std::string& pattern);

/* The file is renamed into place or removed: a signal has nothing left to remove. */
void settle_temporary(const std::string& path);

}  // namespace velsora::tools
