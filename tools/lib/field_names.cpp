// SPDX-License-Identifier: Apache-2.0
#include "tools/lib/field_names.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <span>

#include "tools/lib/field_values.h"
#include "tools/lib/text_excerpt.h"

namespace velsora::tools {

namespace {

using layout::field_table;

/**
 * struct name_part - one part of a name.
 * @text:   the member name, or the digits of the index
 * @index:  whether it is an index
 * @number: the index; the largest size_t where the digits exceed it
 * @end:    where the part ends in the name
 */
struct name_part {
    std::string_view text;
    bool index;
    std::size_t number;
    std::size_t end;

    bool operator==(const name_part& other) const {
        return index == other.index && (index ? number == other.number : text == other.text);
    }
};

bool is_name_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

/* The parts of a name; none when it is not one. */
std::optional<std::vector<name_part>> parts_of(std::string_view name) {
    std::vector<name_part> parts;
    std::size_t at = 0;
    while (at < name.size()) {
        if (name[at] == '[') {
            const std::size_t close = name.find(']', at);
            if (close == std::string_view::npos || close == at + 1) return std::nullopt;
            const std::string_view digits = name.substr(at + 1, close - at - 1);
            std::size_t number = 0;
            const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
            if (end != digits.data() + digits.size() && error != std::errc::result_out_of_range)
                return std::nullopt;
            if (error == std::errc::result_out_of_range) number = std::numeric_limits<std::size_t>::max();
            parts.push_back({digits, true, number, close + 1});
            at = close + 1;
            continue;
        }
        if (!parts.empty()) {
            if (name[at] != '.') return std::nullopt;
            ++at;
        }
        const std::size_t begin = at;
        while (at < name.size() && is_name_char(name[at])) ++at;
        if (at == begin) return std::nullopt;
        parts.push_back({name.substr(begin, at - begin), false, 0, at});
    }
    return parts;
}

/* The parts of every field's name, by field. */
const std::vector<std::vector<name_part>>& field_parts() {
    static const std::vector<std::vector<name_part>> parts = [] {
        std::vector<std::vector<name_part>> all;
        for (const layout::field& f : field_table) all.push_back(*parts_of(f.name()));
        return all;
    }();
    return parts;
}

std::size_t common_parts(std::span<const name_part> a, std::span<const name_part> b) {
    std::size_t common = 0;
    while (common < a.size() && common < b.size() && a[common] == b[common]) ++common;
    return common;
}

const layout::member_info* member_named(const layout::type_info& type, std::string_view name) {
    if (!type.is_record()) return nullptr;
    for (const layout::member_info& m : type) {
        if (m.name == name) return &m;
    }
    return nullptr;
}

/**
 * struct inside_match - how far the rest of a name reaches into a field's
 * elements: an index (when the field has more than one element), then a
 * member of a record.
 * @parts:     the parts of the rest that match
 * @element:   the element they name
 * @member:    the member they name, or null
 */
struct inside_match {
    std::size_t parts = 0;
    std::size_t element = 0;
    const layout::member_info* member = nullptr;
};

inside_match match_inside(const layout::field& f, std::span<const name_part> rest) {
    inside_match match;
    if (f.count > 1) {
        if (rest.empty() || !rest[0].index || rest[0].number >= f.count) return match;
        match.element = rest[0].number;
        match.parts = 1;
    }
    if (match.parts < rest.size() && !rest[match.parts].index) {
        match.member = member_named(*f.type, rest[match.parts].text);
        if (match.member != nullptr) ++match.parts;
    }
    return match;
}

/**
 * struct next_parts - what may follow a name that selects part of the block.
 * @members: the member names, in block order
 * @indices: how many indices, or 0
 * @unit:    what the indices count
 * @scalar:  the type of the one scalar the name selects, or null
 */
struct next_parts {
    std::vector<std::string_view> members;
    std::size_t indices = 0;
    std::string unit = "elements";
    const layout::type_info* scalar = nullptr;

    void add_member(std::string_view name) {
        if (std::find(members.begin(), members.end(), name) == members.end()) members.push_back(name);
    }
};

/* What may follow the first `depth` parts of the wanted name. */
next_parts what_follows(std::span<const name_part> wanted, std::size_t depth) {
    next_parts next;
    const std::span<const name_part> prefix = wanted.first(depth);
    for (std::size_t i = 0; i < field_table.size(); ++i) {
        const layout::field& f = field_table[i];
        const std::span<const name_part> parts = field_parts()[i];
        const std::size_t common = common_parts(prefix, parts);
        if (common == depth && depth < parts.size()) {
            if (parts[depth].index) {
                next.indices = std::max(next.indices, parts[depth].number + 1);
            } else {
                next.add_member(parts[depth].text);
            }
            continue;
        }
        if (common != parts.size() || depth < parts.size()) continue;
        const std::size_t inside = depth - parts.size();
        const inside_match match = match_inside(f, prefix.subspan(parts.size()));
        if (match.parts != inside) continue;
        if (f.count > 1 && inside == 0) {
            next.indices = f.count;
            next.unit = f.type->is_record() ? "rows" : "entries";
        } else if (f.type->is_record() && match.member == nullptr) {
            for (const layout::member_info& m : *f.type) next.add_member(m.name);
        } else {
            next.scalar = match.member ? match.member->type : f.type;
        }
    }
    return next;
}

std::string joined(const std::vector<std::string_view>& names) {
    std::string text;
    for (std::string_view name : names) text += (text.empty() ? "" : ", ") + std::string(name);
    return text;
}

/* Why the name selects nothing, when its first `depth` parts are the most that select something. */
std::string why_nothing(std::string_view name, std::span<const name_part> wanted, std::size_t depth) {
    if (depth == 0) return "no section or field named " + quoted_excerpt(name) + did_you_mean(name);
    const std::string prefix(name.substr(0, wanted[depth - 1].end));
    const name_part& part = wanted[depth];
    const next_parts next = what_follows(wanted, depth);
    const std::string range = next.indices == 0 ? ""
                                                : " has " + std::to_string(next.indices) + " " + next.unit +
                                                      ", 0 to " + std::to_string(next.indices - 1);
    const std::string members = "its members are " + joined(next.members);
    const std::string scalar = next.scalar ? " is one " + std::string(next.scalar->name) : " is one value";
    if (part.index) {
        if (next.indices != 0) return prefix + range;
        if (!next.members.empty()) return prefix + " takes no index; " + members;
        return prefix + scalar + " and takes no index";
    }
    if (!next.members.empty()) return prefix + " has no member " + quoted_excerpt(part.text) + "; " + members;
    if (next.indices != 0) return prefix + range + "; name one as " + prefix + "[0]";
    return prefix + scalar + " and has no members";
}

/* The few field names at the least edit distance from the name, in block order. */
std::vector<std::string_view> nearest_field_names(std::string_view name) {
    constexpr std::size_t MOST_NAMES = 3;
    // A few slips in a name of a few words; further than that is another name.
    const std::size_t farthest = 2 + name.size() / 10;
    std::size_t least = farthest + 1;
    std::vector<std::string_view> nearest;
    for (const layout::field& f : field_table) {
        // The lengths alone put them this far apart: a name of megabytes is measured against none.
        const std::size_t apart =
            std::max(name.size(), f.name().size()) - std::min(name.size(), f.name().size());
        if (apart > least) continue;
        const std::size_t distance = edit_distance(name, f.name());
        if (distance > least) continue;
        if (distance < least) nearest.clear();
        least = distance;
        if (nearest.size() < MOST_NAMES) nearest.push_back(f.name());
    }
    return nearest;
}

}  // namespace

std::size_t edit_distance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> two_back(b.size() + 1), back(b.size() + 1), row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) back[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t replaced = back[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
            row[j] = std::min({back[j] + 1, row[j - 1] + 1, replaced});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                row[j] = std::min(row[j], two_back[j - 2] + 1);
        }
        std::swap(two_back, back);
        std::swap(back, row);
    }
    return back[b.size()];
}

std::string field_selection::name() const {
    if (member != nullptr) return cell{field, element.value_or(0), member}.name();
    const std::string whole(field_table[field].name());
    return element ? whole + "[" + std::to_string(*element) + "]" : whole;
}

name_lookup look_up_name(std::string_view name) {
    const auto wanted = parts_of(name);
    if (!wanted || wanted->empty())
        return {
            {},
            quoted_excerpt(name) + " is not a name; names are like exposure_table.exposure_rows[10].gain_q8"};
    name_lookup found;
    std::size_t deepest = 0;
    for (std::size_t i = 0; i < field_table.size(); ++i) {
        const std::span<const name_part> parts = field_parts()[i];
        const std::size_t common = common_parts(*wanted, parts);
        if (common == wanted->size()) {
            found.selected.push_back({i, std::nullopt, nullptr});
        } else if (common < parts.size()) {
            deepest = std::max(deepest, common);
        } else {
            const std::span<const name_part> rest = std::span<const name_part>(*wanted).subspan(common);
            const inside_match match = match_inside(field_table[i], rest);
            deepest = std::max(deepest, common + match.parts);
            if (match.parts == rest.size()) found.selected.push_back({i, match.element, match.member});
        }
    }
    if (found.selected.empty()) found.error = why_nothing(name, *wanted, deepest);
    return found;
}

std::string did_you_mean(std::string_view name) {
    const std::vector<std::string_view> nearest = nearest_field_names(name);
    if (nearest.empty()) return {};
    std::string names;
    for (std::size_t i = 0; i < nearest.size(); ++i) {
        if (i != 0) names += i + 1 == nearest.size() ? " or " : ", ";
        names += "'" + std::string(nearest[i]) + "'";
    }
    return "; did you mean " + names + "?";
}

std::vector<field_selection> all_fields() {
    std::vector<field_selection> fields;
    for (std::size_t i = 0; i < field_table.size(); ++i) fields.push_back({i, std::nullopt, nullptr});
    return fields;
}

}  // namespace velsora::tools
