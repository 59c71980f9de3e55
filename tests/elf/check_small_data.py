#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""The link keeps the library's small read-only data together, apart from the tuning blocks.

loader/small_data.ld.in puts the blocks into the section velsora_blocks by the C++ names of their
sections (block_of_row of load_velsora.cpp, each in a section of its own) and the rest of the
read-only data, of plain section names, into .rodata apart from them. Should the two part (the
blocks made otherwise, or another object of a C++ name added), the link still succeeds, with a block
among the small data or a small object among the blocks: a page fault more in every load, and
nothing else tells. This check fails, naming the reason, when
- velsora_blocks is missing or empty, an object of a block's size lies outside it, or an object of
  another size inside it;
- the strings a load reads besides its block (ro.product.device, every product's device name, the
  log texts) do not all lie in one page of the file.

Usage: check_small_data.py LIBRARY BLOCK_SIZE VARIANTS [EMULATOR...] VELSORA_HOST
  VARIANTS: how many blocks the library holds; VELSORA_HOST lists the products' device names.
"""
import struct
import subprocess
import sys

BLOCKS_SECTION = "velsora_blocks"
# The page of the phones' kernels and of this machine's: the unit of a page fault.
PAGE_SIZE = 4096
DEVICE_PROPERTY = b"ro.product.device"
# The log texts begin with the writing function's name and "() : ", the factory-mode line with this.
LOG_TEXT_STARTS = (b"load_velsora() : ", b"get_lens_type() : ", b"mfg_build ")

SHT_PROGBITS, SHT_SYMTAB = 1, 2
SHF_WRITE, SHF_ALLOC, SHF_EXECINSTR = 1, 2, 4
STT_OBJECT = 1


class Elf:
    """The sections and the symbols of a little-endian ELF file, 32 or 64 bits."""

    def __init__(self, path):
        with open(path, "rb") as f:
            self.data = f.read()
        if self.data[:4] != b"\x7fELF" or self.data[5] != 1:
            raise SystemExit(f"FAIL: {path} is no little-endian ELF file")
        wide = self.data[4] == 2
        if wide:
            shoff, = struct.unpack_from("<Q", self.data, 0x28)
            shentsize, shnum, shstrndx = struct.unpack_from("<HHH", self.data, 0x3A)
            layout = "<IIQQQQIIQQ"
        else:
            shoff, = struct.unpack_from("<I", self.data, 0x20)
            shentsize, shnum, shstrndx = struct.unpack_from("<HHH", self.data, 0x2E)
            layout = "<IIIIIIIIII"
        self.sections = []
        for index in range(shnum):
            name, kind, flags, _, offset, size, link, _, _, entsize = struct.unpack_from(
                layout, self.data, shoff + index * shentsize)
            self.sections.append({"name": name, "type": kind, "flags": flags, "offset": offset,
                                  "size": size, "link": link, "entsize": entsize})
        names = self.sections[shstrndx]
        for section in self.sections:
            section["name"] = self.string(names["offset"] + section["name"])
        self.symbol_layout = ("<IBBHQQ", (0, 1, 3, 4, 5)) if wide else ("<IIIBBH", (0, 3, 5, 1, 2))

    def string(self, at):
        return self.data[at:self.data.index(b"\0", at)].decode()

    def bytes_of(self, section):
        return self.data[section["offset"]:section["offset"] + section["size"]]

    def symbols(self):
        """(name, type, section index, size) of every symbol of .symtab."""
        layout, (name_at, info_at, shndx_at, _, size_at) = self.symbol_layout
        for table in (s for s in self.sections if s["type"] == SHT_SYMTAB):
            names = self.sections[table["link"]]
            for at in range(table["offset"], table["offset"] + table["size"], table["entsize"]):
                fields = struct.unpack_from(layout, self.data, at)
                yield (self.string(names["offset"] + fields[name_at]), fields[info_at] & 0xF,
                       fields[shndx_at], fields[size_at])


def device_names(host):
    """The products' device names, as velsora-host lists them (a heading line, then product and device)."""
    listed = subprocess.run(host + ["--list-products"], capture_output=True, check=True, text=True).stdout
    return [line.split()[1].encode() for line in listed.splitlines()[1:] if line.strip()]


def section_name(elf, index):
    return elf.sections[index]["name"] if index < len(elf.sections) else f"special section {index:#x}"


def check_blocks(elf, block_size, variants):
    """The failures of the blocks' section: missing, empty, or not holding every block."""
    found = [i for i, s in enumerate(elf.sections) if s["name"] == BLOCKS_SECTION]
    if not found or elf.sections[found[0]]["size"] == 0:
        return [f"no section {BLOCKS_SECTION} (or an empty one): the link did not take "
                "loader/small_data.ld.in, or its pattern no longer matches the mangled name of the "
                "blocks' template (variant_block)"]
    index = found[0]
    blocks = [(name, shndx) for name, kind, shndx, size in elf.symbols()
              if kind == STT_OBJECT and size == block_size]
    failures = [f"{name} (an object of {block_size} bytes) lies in {section_name(elf, shndx)}, "
                f"not in {BLOCKS_SECTION}" for name, shndx in blocks if shndx != index]
    if len(blocks) != variants:
        failures.append(f"{len(blocks)} objects of {block_size} bytes, not the {variants} blocks")
    # The script takes every read-only object of a C++ name for a block: any other lies apart from the
    # small data, in a page of its own.
    failures += [f"{name} ({size} bytes) lies among the blocks in {BLOCKS_SECTION}: small data of a C++ "
                 "name, which the script takes for a block" for name, kind, shndx, size in elf.symbols()
                 if kind == STT_OBJECT and shndx == index and size != block_size]
    return failures


def small_strings(elf, devices):
    """(file offset, text) of every occurrence of the small strings in the read-only sections."""
    wanted = [DEVICE_PROPERTY + b"\0"] + [name + b"\0" for name in devices]
    found = []
    missing = set(wanted) | set(LOG_TEXT_STARTS)
    for section in elf.sections:
        if (section["type"] != SHT_PROGBITS or not section["flags"] & SHF_ALLOC
                or section["flags"] & (SHF_WRITE | SHF_EXECINSTR) or section["name"] == BLOCKS_SECTION):
            continue
        data = elf.bytes_of(section)
        for text in wanted:
            at = data.find(text)
            while at >= 0:
                found.append((section["offset"] + at, text))
                missing.discard(text)
                at = data.find(text, at + 1)
        for start in LOG_TEXT_STARTS:
            at = data.find(start)
            while at >= 0:
                found.append((section["offset"] + at, data[at:data.index(b"\0", at) + 1]))
                missing.discard(start)
                at = data.find(start, at + 1)
    return sorted(found), sorted(missing)


def shown(text):
    return repr(text.rstrip(b"\0").decode())


def main():
    library, block_size, variants, host = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4:]
    elf = Elf(library)
    failures = check_blocks(elf, block_size, variants)
    if not failures:
        print(f"ok: the {variants} blocks lie in {BLOCKS_SECTION}")
    found, missing = small_strings(elf, device_names(host))
    failures += [f"{shown(text)} is in no read-only section" for text in missing]
    if found:
        first, last = found[0], found[-1]
        end = last[0] + len(last[1])
        if first[0] // PAGE_SIZE == (end - 1) // PAGE_SIZE:
            print(f"ok: {len(found)} small strings in one page, file bytes {first[0]:#x} to {end:#x}")
        else:
            failures.append(f"the small strings span file bytes {first[0]:#x} to {end:#x}, "
                            f"{(end - 1) // PAGE_SIZE - first[0] // PAGE_SIZE + 1} pages: {shown(first[1])} "
                            f"at {first[0]:#x}, {shown(last[1])} at {last[0]:#x}")
    for failure in failures:
        print(f"FAIL: {failure}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
