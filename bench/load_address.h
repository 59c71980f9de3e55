// SPDX-License-Identifier: Apache-2.0
// Where the library lands decides how many page faults a cycle takes: the
// kernel maps a file's cached pages in 64 KB windows aligned in the address
// space (fault-around), so a block (ZSL_BLOCK_SIZE bytes) lies in one window or two
// depending on the load address, which address-space randomisation picks anew
// for every process (fenwo: 7 or 8 faults a cycle, 1.30 or 1.45 x the empty
// library's cycle). The loader places a library at the top of the highest
// free range that holds it; a spacer of 0 to 15 pages kept at the top of the
// range the library last took moves the next loads down by as many pages,
// through every position in a window.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <set>

namespace velsora_bench {

class load_address_shift {
public:
    /* top: the end of the range the library took when it was last loaded. */
    explicit load_address_shift(std::uintptr_t top)
        : top_(top),
          page_(static_cast<std::size_t>(sysconf(_SC_PAGESIZE))),
          window_pages_(FAULT_AROUND_BYTES / page_) {}
    ~load_address_shift() { release(); }
    load_address_shift(const load_address_shift&) = delete;
    load_address_shift& operator=(const load_address_shift&) = delete;

    /* Moves the next loads one page further down, back to the top after a window's worth. */
    void next() {
        release();
        pages_ = (pages_ + 1) % window_pages_;
        if (pages_ == 0) return;
        void* wanted = reinterpret_cast<void*>(top_ - pages_ * page_);
        void* spacer =
            mmap(wanted, pages_ * page_, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
        spacer_ = spacer == MAP_FAILED ? nullptr : spacer;
    }

    /* Records where a load landed; the count of positions in a window that were met. */
    void saw(std::uintptr_t base) { positions_.insert(base / page_ % window_pages_); }
    std::size_t positions() const { return positions_.size(); }

private:
    static constexpr std::size_t FAULT_AROUND_BYTES = 65536;

    void release() {
        if (spacer_ != nullptr) munmap(spacer_, pages_ * page_);
        spacer_ = nullptr;
    }

    std::uintptr_t top_;
    std::size_t page_;
    std::size_t window_pages_;
    std::size_t pages_ = 0;
    void* spacer_ = nullptr;
    std::set<std::size_t> positions_;
};

}  // namespace velsora_bench
