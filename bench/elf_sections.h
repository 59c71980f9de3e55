// SPDX-License-Identifier: Apache-2.0
// What the bench shows of a shared library, read from its file: the size of a
// section (so that a reader sees the reference library holds the blocks), the
// functions it imports and the libraries it needs (so that a reader sees a
// floor carries what the library's interface makes it import).
#pragma once

#include <elf.h>
#include <link.h>

#include <cstddef>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace velsora_bench {

/* The section headers and contents of an ELF file of this machine's class; empty when it is none. */
class elf_file {
public:
    explicit elf_file(const std::string& path) : file_(path, std::ios::binary) {
        ElfW(Ehdr) header{};
        if (!file_.read(reinterpret_cast<char*>(&header), sizeof header) ||
            std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_shentsize != sizeof(ElfW(Shdr)))
            return;
        sections_.resize(header.e_shnum);
        file_.seekg(static_cast<std::streamoff>(header.e_shoff));
        file_.read(reinterpret_cast<char*>(sections_.data()),
                   static_cast<std::streamsize>(sections_.size() * sizeof(ElfW(Shdr))));
        if (!file_ || header.e_shstrndx >= sections_.size()) sections_.clear();
        if (!sections_.empty()) names_ = contents(sections_[header.e_shstrndx]);
    }

    /* The size of the section of that name, or 0. */
    std::size_t section_size(const std::string& name) {
        for (const ElfW(Shdr) & section : sections_) {
            if (section.sh_name < names_.size() && names_.c_str() + section.sh_name == name)
                return section.sh_size;
        }
        return 0;
    }

    /* The names of the undefined symbols of the dynamic symbol table: what the file imports. */
    std::set<std::string> imports() {
        std::set<std::string> names;
        for (const ElfW(Shdr) & section : sections_) {
            if (section.sh_type != SHT_DYNSYM || section.sh_link >= sections_.size()) continue;
            const std::string symbols = contents(section);
            const std::string text = contents(sections_[section.sh_link]);
            for (std::size_t at = 0; at + sizeof(ElfW(Sym)) <= symbols.size(); at += sizeof(ElfW(Sym))) {
                ElfW(Sym) symbol{};
                std::memcpy(&symbol, symbols.data() + at, sizeof symbol);
                if (symbol.st_shndx == SHN_UNDEF && symbol.st_name != 0 && symbol.st_name < text.size())
                    names.insert(text.c_str() + symbol.st_name);
            }
        }
        return names;
    }

    /* The names of the libraries the file needs (DT_NEEDED). */
    std::set<std::string> needed() {
        std::set<std::string> names;
        for (const ElfW(Shdr) & section : sections_) {
            if (section.sh_type != SHT_DYNAMIC || section.sh_link >= sections_.size()) continue;
            const std::string entries = contents(section);
            const std::string text = contents(sections_[section.sh_link]);
            for (std::size_t at = 0; at + sizeof(ElfW(Dyn)) <= entries.size(); at += sizeof(ElfW(Dyn))) {
                ElfW(Dyn) entry{};
                std::memcpy(&entry, entries.data() + at, sizeof entry);
                if (entry.d_tag == DT_NEEDED && entry.d_un.d_val < text.size())
                    names.insert(text.c_str() + entry.d_un.d_val);
            }
        }
        return names;
    }

private:
    std::string contents(const ElfW(Shdr) & section) {
        std::string bytes(section.sh_size, '\0');
        file_.clear();
        file_.seekg(static_cast<std::streamoff>(section.sh_offset));
        file_.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return file_ ? bytes : std::string();
    }

    std::ifstream file_;
    std::vector<ElfW(Shdr)> sections_;
    std::string names_;
};

}  // namespace velsora_bench
