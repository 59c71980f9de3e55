// SPDX-License-Identifier: Apache-2.0
// The lens-info file as the tuning library sees it. The test program defines
// fopen and fclose itself, so the library's calls reach these first: an open
// of the lens-info path gets a private file with the contents set here (or
// fails when there is none), every other open goes to the C library.
#pragma once

#include <optional>
#include <string>

namespace velsora::lens_file {

/* The lens-info file exists with these bytes. */
void set_contents(const std::string& bytes);
/* There is no lens-info file. */
void remove();
/* Opens of the lens-info path go on to the C library, to the file the system has. */
void use_real_file();

/* Opens of the lens-info path since the last reset, and how many are still open. */
int opens();
int open_now();
void reset_counts();

}  // namespace velsora::lens_file
