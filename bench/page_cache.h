// SPDX-License-Identifier: Apache-2.0
// The page cache holds a file in folios of the sizes that its writing or its
// reading made, and a page fault on a mapped file maps the pages around it
// within its 64 KB window and, where the page cache holds them in a larger
// folio, the whole folio: a library just written by the linker takes other
// page faults than the same bytes read from storage (a reference library
// fresh from the link copied its block in one fault at every load address,
// the tuning library at the same pages in two at 10 of the 16). Each library
// of a comparison is therefore dropped from the page cache first and read
// back by its first load, as a phone reads the library from its storage.
#pragma once

#include <fcntl.h>
#include <unistd.h>

namespace velsora_bench {

/* Writes out the file's pages and drops them from the page cache; a file that cannot be opened is left to
   the load to report. */
inline void drop_from_page_cache(const char* path) {
    const int file = open(path, O_RDONLY | O_CLOEXEC);
    if (file < 0) return;
    fdatasync(file);
    posix_fadvise(file, 0, 0, POSIX_FADV_DONTNEED);
    close(file);
}

}  // namespace velsora_bench
