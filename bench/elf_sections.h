// SPDX-License-Identifier: Apache-2.0
// The size of a section of a shared library, read from its file: what the
// bench shows of the reference library, so that a reader sees it holds the
// blocks.
#pragma once

#include <elf.h>
#include <link.h>

#include <cstddef>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace velsora_bench {

/* The size of the section of that name in the ELF file (of this machine's class), or 0. */
inline std::size_t section_size(const std::string& path, const std::string& name) {
    std::ifstream file(path, std::ios::binary);
    ElfW(Ehdr) header{};
    if (!file.read(reinterpret_cast<char*>(&header), sizeof header) ||
        std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_shentsize != sizeof(ElfW(Shdr)))
        return 0;
    std::vector<ElfW(Shdr)> sections(header.e_shnum);
    file.seekg(static_cast<std::streamoff>(header.e_shoff));
    file.read(reinterpret_cast<char*>(sections.data()),
              static_cast<std::streamsize>(sections.size() * sizeof(ElfW(Shdr))));
    if (!file || header.e_shstrndx >= sections.size()) return 0;
    const ElfW(Shdr)& names = sections[header.e_shstrndx];
    std::string text(names.sh_size, '\0');
    file.seekg(static_cast<std::streamoff>(names.sh_offset));
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    for (const ElfW(Shdr) & section : sections) {
        if (section.sh_name < text.size() && text.c_str() + section.sh_name == name) return section.sh_size;
    }
    return 0;
}

}  // namespace velsora_bench
