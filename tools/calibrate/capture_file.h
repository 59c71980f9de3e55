// SPDX-License-Identifier: Apache-2.0
// A capture file opened as the tools open their input: a regular file only (a
// FIFO or a device is refused before anything waits on it), of a bounded size,
// read at any offset without loading it whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace velsora::calibrate {

class capture_file {
public:
    /* Opens the file; refuses (capture_error) what is not a regular file of at most `limit` bytes. */
    capture_file(const std::string& path, std::size_t limit);
    ~capture_file();
    capture_file(const capture_file&) = delete;
    capture_file& operator=(const capture_file&) = delete;

    std::uint64_t size() const { return size_; }
    const std::string& path() const { return path_; }
    /* Up to `count` bytes from `offset`; fewer only at the end of the file. */
    std::size_t read_at(std::uint64_t offset, void* into, std::size_t count) const;

private:
    std::string path_;
    int descriptor_ = -1;
    std::uint64_t size_ = 0;
};

}  // namespace velsora::calibrate
