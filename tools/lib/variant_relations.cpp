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

struct span_of {
    std::size_t begin;
    std::size_t end;
};

bool same_bytes(block_view a, block_view b, span_of s) {
    return std::memcmp(a.data() + s.begin, b.data() + s.begin, s.end - s.begin) == 0;
}

/* The 32-bit words of the span, counted from its begin, whose bytes differ. */
std::size_t differing_words(block_view a, block_view b, span_of s) {
    std::size_t words = 0;
    for (std::size_t word = s.begin; word < s.end; word += 4) {
        words += !same_bytes(a, b, {word, std::min(word + 4, s.end)});
    }
    return words;
}

using groups = std::vector<std::vector<std::size_t>>;

/* The blocks grouped by equal bytes of the span, in order of their first block. */
groups equality_groups(std::span<const named_block> blocks, span_of s) {
    groups found;
    for (std::size_t v = 0; v < blocks.size(); ++v) {
        auto group = std::find_if(found.begin(), found.end(), [&](const std::vector<std::size_t>& g) {
            return same_bytes(blocks[g.front()].bytes, blocks[v].bytes, s);
        });
        if (group == found.end()) {
            found.push_back({v});
        } else {
            group->push_back(v);
        }
    }
    return found;
}

std::string group_text(std::span<const named_block> blocks, const std::vector<std::size_t>& group) {
    std::string text;
    for (std::size_t v : group) text += (text.empty() ? "" : " = ") + std::string(blocks[v].name);
    return text;
}

std::string groups_text(std::span<const named_block> blocks, const groups& found) {
    std::string text;
    for (const auto& group : found) text += (text.empty() ? "" : " / ") + group_text(blocks, group);
    return text;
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
    std::size_t m = 0;
    for (const layout::member_info& member : type) {
        if (mask >> m++ & 1) names.push_back(member.name);
    }
    if (names.size() == m) return {};
    if (names.size() == 1) return "." + std::string(names.front());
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
    const layout::field& f = field_table[field];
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
    std::map<std::uint64_t, std::vector<std::size_t>, std::greater<>> by_members;
    for (const auto& [element, members] : members_of)
        by_members[members == all_members ? ~0ull : members].push_back(element);
    std::string text;
    for (const auto& [members, elements] : by_members) {
        text += (text.empty() ? "" : ", ") + name + "[";
        for (std::size_t i = 0; i < elements.size();) {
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
 * Where two groups differ in a span: a line of counts, then a line a field
 * with its runs ("level_sets.levels_a[1..6]: fenwo differs from pelta").
 */
void difference_lines(std::string& out, block_view a, block_view b, span_of s, std::span<const cell> all,
                      const std::string& part, const std::string& pair) {
    std::vector<cell> cells;
    for (const cell& c : all) {
        if (c.offset() >= s.begin && c.offset() < s.end) cells.push_back(c);
    }
    std::string lines;
    std::size_t fields = 0;
    for (std::size_t i = 0; i < cells.size();) {
        std::size_t end = i + 1;
        while (end < cells.size() && cells[end].field == cells[i].field) ++end;
        lines +=
            field_runs(cells[i].field, std::span<const cell>(cells).subspan(i, end - i)) + ": " + pair + "\n";
        ++fields;
        i = end;
    }
    out += part + ": " + pair + " in " + counted(cells.size(), "value", "values") + " of " +
           counted(fields, "field", "fields") + ", " + counted(differing_words(a, b, s), "word", "words") +
           "\n" + lines;
}

span_of section_span(const layout::section_info& section) {
    return {section.offset, section.offset + section.size};
}

span_of field_span(const layout::field& f) {
    return {f.offset, f.end()};
}

/* A letter for each distinct contents: A..Z, then AA, AB, ... */
std::string letter(std::size_t index) {
    std::string text;
    for (++index; index > 0; index = (index - 1) / 26)
        text.insert(text.begin(), char('A' + (index - 1) % 26));
    return text;
}

void table_lines(std::string& out, std::span<const named_block> blocks, const layout::section_info& section) {
    // Tables of one element type and length within the section, in the order of their first field.
    std::vector<std::pair<std::pair<const layout::type_info*, std::size_t>, std::vector<std::size_t>>>
        families;
    for (std::size_t i = section.first_field; i < section.first_field + section.field_count; ++i) {
        const layout::field& f = field_table[i];
        if (f.padding || f.count < TABLE_ELEMENTS) continue;
        const std::pair key{f.type, f.count};
        auto family =
            std::find_if(families.begin(), families.end(), [&](const auto& x) { return x.first == key; });
        if (family == families.end()) {
            families.push_back({key, {i}});
        } else {
            family->second.push_back(i);
        }
    }
    for (const auto& [key, fields] : families) {
        if (fields.size() < 2) continue;
        std::map<std::string, std::size_t> contents;
        std::map<std::string, std::set<std::size_t>> holders;
        std::vector<std::string> rows;
        for (std::size_t i : fields) {
            const layout::field& f = field_table[i];
            std::string row = std::string(f.name()) + ":";
            for (const named_block& block : blocks) {
                const std::string bytes(reinterpret_cast<const char*>(block.bytes.data()) + f.offset,
                                        f.size());
                const std::size_t id = contents.emplace(bytes, contents.size()).first->second;
                holders[bytes].insert(i);
                row += " " + letter(id);
            }
            rows.push_back(row);
        }
        const bool shared =
            std::any_of(holders.begin(), holders.end(), [](const auto& h) { return h.second.size() > 1; });
        if (!shared) continue;
        out += "tables of " + std::string(section.name) + ", " + std::string(key.first->name) + "[" +
               std::to_string(key.second) + "], a letter for each contents, by variant:";
        for (const named_block& block : blocks) out += " " + std::string(block.name);
        out += "\n";
        for (const std::string& row : rows) out += "  " + row + "\n";
    }
}

}  // namespace

std::string relations_text(std::span<const named_block> blocks) {
    std::string out =
        "# How the approved variants relate, a relation a line; written with them by approve-tuning.\n"
        "# 'A / B' lists groups of variants that hold equal bytes; where one group differs from\n"
        "# another, a line counts the values, fields and 32-bit words (from the start of the part)\n"
        "# and a line a field names its differing elements, ranges in brackets.\n";
    std::vector<std::vector<std::vector<cell>>> differing(blocks.size(),
                                                          std::vector<std::vector<cell>>(blocks.size()));
    for (std::size_t a = 0; a < blocks.size(); ++a) {
        for (std::size_t b = a + 1; b < blocks.size(); ++b) {
            differing[a][b] = differing_cells(blocks[a].bytes, blocks[b].bytes);
            std::set<std::size_t> fields;
            for (const cell& c : differing[a][b]) fields.insert(c.field);
            out += "whole block: " + std::string(blocks[a].name);
            if (differing[a][b].empty()) {
                out += " equals " + std::string(blocks[b].name) + "\n";
                continue;
            }
            out += " differs from " + std::string(blocks[b].name) + " in " +
                   counted(differing_words(blocks[a].bytes, blocks[b].bytes, {0, ZSL_BLOCK_SIZE}), "word",
                           "words") +
                   ", " + counted(differing[a][b].size(), "value", "values") + " of " +
                   counted(fields.size(), "field", "fields") + "\n";
        }
    }
    for (const layout::section_info& section : section_table) {
        const std::string name(section.name);
        const groups found = equality_groups(blocks, section_span(section));
        out += "\n" + name + ": " + groups_text(blocks, found) + "\n";
        for (std::size_t i = section.first_field; i < section.first_field + section.field_count; ++i) {
            const groups of_field = equality_groups(blocks, field_span(field_table[i]));
            if (of_field != found)
                out += std::string(field_table[i].name()) + ": " + groups_text(blocks, of_field) + "\n";
        }
        for (std::size_t x = 0; x < found.size(); ++x) {
            for (std::size_t y = x + 1; y < found.size(); ++y) {
                const std::size_t a = found[x].front();
                const std::size_t b = found[y].front();
                difference_lines(
                    out, blocks[a].bytes, blocks[b].bytes, section_span(section), differing[a][b], name,
                    group_text(blocks, found[x]) + " differs from " + group_text(blocks, found[y]));
            }
        }
        table_lines(out, blocks, section);
    }
    return out;
}

std::vector<std::string_view> relation_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, end - at);
        if (!line.empty() && line.front() != '#') lines.push_back(line);
        at = end + 1;
    }
    return lines;
}

}  // namespace velsora::tools
