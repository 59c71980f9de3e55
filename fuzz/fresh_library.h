// SPDX-License-Identifier: Apache-2.0
// The tuning library as a fresh load gives it, for every input of a fuzz run.
//
// The library is loaded once and its writable segment is put back before each
// input to the bytes it held right after the load. A load for every input
// would leave about 1.2 KB behind each time in an AddressSanitizer build: the
// sanitizer keeps its record of each global of a loaded module, and the shadow
// of that record, after dlclose, so a run of a few million inputs ends out of
// memory. What the library changes while it runs (the product and lens caches,
// pixhost_orv_callback) lives in that segment and nowhere else, so the copy
// gives each input exactly the state of a new load.
#pragma once

#include "tests/support/velsora_library.h"

namespace velsora_fuzz {

/* Loads the library on the first call; puts back its just-loaded state on every call. */
const velsora_test::loaded_library& fresh_library();

}  // namespace velsora_fuzz
