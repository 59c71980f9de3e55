// SPDX-License-Identifier: Apache-2.0
#include "tools/lib/variant_relations.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <utility>

#include "tools/lib/field_values.h"

namespace velsora::tools {

namespace {

using layout::field_table;
using layout::section_table;

/* Fields of at least this many elements are tables, compared with the other tables of their section. */
constexpr std::size_t TABLE_ELEMENTS = 16;

// Byte offsets from the start of a block, end excluded: {4, 12} covers the bytes 4 to 11.
struct span_of {
    std::size_t begin;
    std::size_t end;
};

// Checks no sizes: both blocks must reach at least to s.end.
bool same_bytes(block_view a, block_view b, span_of s) {
    return std::memcmp(a.data() + s.begin, b.data() + s.begin, s.end - s.begin) == 0;
}

/* The 32-bit words of the span, counted from its begin, whose bytes differ. */
std::size_t differing_words(block_view a, block_view b, span_of s) {
    std::size_t words = 0;
    // The last word is cut at the end of the span, so 10 bytes make words of 4, 4 and 2 bytes and
    // nothing behind the span is compared.
    for (std::size_t word = s.begin; word < s.end; word += 4) {
        words += !same_bytes(a, b, {word, std::min(word + 4, s.end)});
    }
    return words;
}

std::string counted(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

/* "7" or "3..9". */
std::string element_range(std::size_t first, std::size_t last) {
    return first == last ? std::to_string(first) : std::to_string(first) + ".." + std::to_string(last);
}

/* The members of a record whose bits are set, as a name suffix; nothing when all of them are. */
std::string members_suffix(const layout::type_info& type, std::uint64_t mask) {
    std::vector<std::string_view> names;
    // Counts the members while the loop tests their bits; afterwards it is the number of members,
    // so names.size() == m means that none was left out.
    std::size_t m = 0;
    for (const layout::member_info& member : type) {
        if (mask >> m++ & 1) names.push_back(member.name);
    }
    if (names.size() == m) return {};
    if (names.size() == 1) return "." + std::string(names.front());
    // A length of 2 means that only ".{" is there yet, so the first name gets no comma: two names
    // give ".{x,y}".
    std::string text = ".{";
    for (std::string_view name : names) text += (text.size() == 2 ? "" : ",") + std::string(name);
    return text + "}";
}

/*
 * The differing cells of one field, shortly: the elements that differ in
 * every member, then those that differ in some ("level_sets.levels_a[1..6, 9]",
 * "exposure_table.exposure_rows[1..60, 329], exposure_table.exposure_rows[0, 61].line_count").
 */
std::string field_runs(std::size_t field, std::span<const cell> cells) {
    // The cells must not be empty and must all belong to this field: for a field of one element
    // the first map entry is read unchecked.
    const layout::field& f = field_table[field];
    // A mask for each differing element, one bit a member, so a record must have fewer than 64
    // members. The map keeps the elements ascending, which the search for runs below relies on. A
    // cell without a member sets bit 0, so a plain number has the mask 1.
    std::map<std::size_t, std::uint64_t> members_of;
    for (const cell& c : cells) {
        const std::size_t m = c.member ? static_cast<std::size_t>(c.member - f.type->begin()) : 0;
        members_of[c.element] |= std::uint64_t{1} << m;
    }
    const std::string name(f.name());
    if (f.count == 1)
        return name + (f.type->is_record() ? members_suffix(*f.type, members_of.begin()->second) : "");
    // The elements that differ in all their members first, then those of each other set of members.
    const std::uint64_t all_members =
        f.type->is_record() ? (std::uint64_t{1} << f.type->member_count) - 1 : 1;
    // A full mask is stored as ~0 and the largest key sorts first, so elements that differ in all
    // members lead. In a record of three members, an element with mask 7 goes under ~0 and one
    // with mask 2 stays under 2.
    std::map<std::uint64_t, std::vector<std::size_t>, std::greater<>> by_members;
    for (const auto& [element, members] : members_of)
        by_members[members == all_members ? ~0ull : members].push_back(element);
    std::string text;
    for (const auto& [members, elements] : by_members) {
        text += (text.empty() ? "" : ", ") + name + "[";
        for (std::size_t i = 0; i < elements.size();) {
            // Stretches the run while the next element number follows directly: 1, 2, 3, 9 becomes
            // "1..3, 9".
            std::size_t last = i;
            while (last + 1 < elements.size() && elements[last + 1] == elements[last] + 1) ++last;
            text += (i == 0 ? "" : ", ") + element_range(elements[i], elements[last]);
            i = last + 1;
        }
        text += "]" + (members == ~0ull ? std::string() : members_suffix(*f.type, members));
    }
    return text;
}

/*
 * How a pair differs in a span: a line of counts, then a line a field with its
 * runs ("fenwo / pelta: level_sets.levels_a[1..6]"); "the same" where it does not.
 */
void difference_lines(std::string& out, block_view a, block_view b, span_of s, std::span<const cell> all,
                      const std::string& part, const std::string& pair, bool field_lines) {
    std::vector<cell> cells;
    for (const cell& c : all) {
        if (c.offset() >= s.begin && c.offset() < s.end) cells.push_back(c);
    }
    if (cells.empty()) {
        out += pair + ": " + part + ": the same\n";
        return;
    }
    std::string lines;
    std::size_t fields = 0;
    for (std::size_t i = 0; i < cells.size();) {
        std::size_t end = i + 1;
        while (end < cells.size() && cells[end].field == cells[i].field) ++end;
        lines +=
            pair + ": " + field_runs(cells[i].field, std::span<const cell>(cells).subspan(i, end - i)) + "\n";
        ++fields;
        i = end;
    }
    out += pair + ": " + part + ": " + counted(cells.size(), "value", "values") + " of " +
           counted(fields, "field", "fields") + ", " + counted(differing_words(a, b, s), "word", "words") +
           "\n";
    if (field_lines) out += lines;
}

span_of section_span(const layout::section_info& section) {
    return {section.offset, section.offset + section.size};
}

using family = std::pair<std::pair<const layout::type_info*, std::size_t>, std::vector<std::size_t>>;

/* The tables of the section by element type and length, in the order of their first field. */
std::vector<family> table_families(const layout::section_info& section) {
    std::vector<family> families;
    for (std::size_t i = section.first_field; i < section.first_field + section.field_count; ++i) {
        const layout::field& f = field_table[i];
        if (f.padding || f.count < TABLE_ELEMENTS) continue;
        const std::pair key{f.type, f.count};
        auto found =
            std::find_if(families.begin(), families.end(), [&](const family& x) { return x.first == key; });
        if (found == families.end()) {
            families.push_back({key, {i}});
        } else {
            found->second.push_back(i);
        }
    }
    return families;
}

bool same_table(block_view a, std::size_t field_a, block_view b, std::size_t field_b) {
    return std::memcmp(a.data() + field_table[field_a].offset, b.data() + field_table[field_b].offset,
                       field_table[field_a].size()) == 0;
}

/* Where a table of the later block moved from one of the earlier block: each table that differs from the
   same field of the earlier block and holds what another field of it holds, a line each. */
void moved_table_lines(std::string& out, const named_block& earlier, const named_block& later,
                       const layout::section_info& section, const std::string& pair) {
    for (const auto& [key, fields] : table_families(section)) {
        for (std::size_t y : fields) {
            if (same_table(earlier.bytes, y, later.bytes, y)) continue;
            std::string holders;
            for (std::size_t x : fields) {
                if (x != y && same_table(earlier.bytes, x, later.bytes, y))
                    holders += (holders.empty() ? "" : ", ") + std::string(field_table[x].name());
            }
            if (!holders.empty())
                out += pair + ": " + std::string(field_table[y].name()) + " of " + std::string(later.name) +
                       " holds what " + std::string(earlier.name) + " holds in " + holders + "\n";
        }
    }
}

/* The tables of one element type and length of the section that the block holds alike, a line a family. */
void table_lines(std::string& out, const named_block& block, const layout::section_info& section) {
    const std::vector<family> families = table_families(section);
    for (const auto& [key, fields] : families) {
        // The fields of the family by contents, in the order of their first field.
        std::vector<std::vector<std::size_t>> alike;
        for (std::size_t i : fields) {
            const layout::field& f = field_table[i];
            auto same = std::find_if(alike.begin(), alike.end(), [&](const std::vector<std::size_t>& group) {
                return std::memcmp(block.bytes.data() + f.offset,
                                   block.bytes.data() + field_table[group[0]].offset, f.size()) == 0;
            });
            if (same == alike.end()) {
                alike.push_back({i});
            } else {
                same->push_back(i);
            }
        }
        for (const std::vector<std::size_t>& group : alike) {
            if (group.size() < 2) continue;
            std::string names;
            for (std::size_t i : group)
                names += (names.empty() ? "" : " = ") + std::string(field_table[i].name());
            out += std::string(block.name) + ": alike tables of " + std::string(section.name) + ", " +
                   std::string(key.first->name) + "[" + std::to_string(key.second) + "]: " + names + "\n";
        }
    }
}

}  // namespace

std::string relations_text(std::span<const named_block> blocks) {
    std::string out =
        "# How the approved variants relate, a relation a line; written with them by approve-tuning.\n"
        "# Each variant's lines follow its heading: the tables it holds alike, then how it differs\n"
        "# from each variant before it, over the whole block and section by section (a line counts\n"
        "# the values, fields and 32-bit words from the start of the part; a line a field names the\n"
        "# differing elements, ranges in brackets). A new variant adds its own lines.\n";
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        out += "\n## " + std::string(blocks[b].name) + "\n";
        for (const layout::section_info& section : section_table) table_lines(out, blocks[b], section);
        for (std::size_t a = 0; a < b; ++a) {
            const std::vector<cell> differing = differing_cells(blocks[a].bytes, blocks[b].bytes);
            const std::string pair = std::string(blocks[a].name) + " / " + std::string(blocks[b].name);
            difference_lines(out, blocks[a].bytes, blocks[b].bytes, {0, ZSL_BLOCK_SIZE}, differing,
                             "whole block", pair, false);
            for (const layout::section_info& section : section_table) {
                difference_lines(out, blocks[a].bytes, blocks[b].bytes, section_span(section), differing,
                                 std::string(section.name), pair, true);
                moved_table_lines(out, blocks[a], blocks[b], section, pair);
            }
        }
    }
    return out;
}

// The lines returned are views into the text, which must outlive them.
std::vector<std::string_view> relation_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    for (std::size_t at = 0; at < text.size();) {
        // Without a final newline find returns npos, and min turns that into the end of the text.
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, end - at);
        if (!line.empty() && line.front() != '#') lines.push_back(line);
        at = end + 1;
    }
    return lines;
}

}  // namespace velsora::tools
