// SPDX-License-Identifier: Apache-2.0
// Ends a fuzz run whose resident size keeps climbing with the inputs.
//
// Every 16384 inputs the target's resident size is split into the heap (the
// sanitizer's allocator: what is live plus its quarantine of freed blocks,
// which fills up to its bound) with the heap's shadow, one byte per eight,
// and the rest: the live heap and the rest must each climb by less than 64
// bytes an input over the second half of the inputs so far. That keeps 10
// million inputs well inside libFuzzer's 2 GB limit, while a load of the
// library for every input (about 1.2 KB outside the heap each time) is caught
// within the first 131072 inputs. The sizes are printed at every power of two
// and every million inputs.
#pragma once

namespace velsora_fuzz {

/* Called once at the end of every input. */
void watch_resident_size();

}  // namespace velsora_fuzz
