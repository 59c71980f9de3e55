// SPDX-License-Identifier: Apache-2.0
#include "tools/calibrate/sheet_edit.h"

#include <algorithm>
#include <optional>
#include <sstream>

#include "tools/sheets/sheet_writer.h"
#include "tools/sheets/yaml_document.h"
#include "tuning/fields/field_table.h"

namespace velsora::calibrate {

namespace {

using layout::field_table;

/* A key of the sheet: the lines its key and value take (from 0), and the field it sets, if any. */
struct sheet_key {
    std::string name;
    std::size_t first;
    std::size_t last;
    std::optional<std::size_t> field;
    bool element = false;
};

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool is_blank_or_comment(const std::string& line) {
    const std::size_t first = line.find_first_not_of(" \t");
    return first == std::string::npos || line[first] == '#';
}

/* The field a key names, whole ("name") or an element of it ("name[4]"). */
std::optional<std::size_t> field_of(const std::string& key, bool& element) {
    element = false;
    if (const auto index = layout::find_field(key)) return *index;
    if (!key.ends_with("]")) return std::nullopt;
    const std::size_t open = key.rfind('[');
    if (open == std::string::npos) return std::nullopt;
    const auto index = layout::find_field(key.substr(0, open));
    element = index.has_value();
    return index;
}

std::vector<sheet_key> keys_of(const sheets::yaml_node& root, const std::vector<std::string>& lines) {
    std::vector<sheet_key> keys;
    if (!root.is_mapping()) return keys;
    for (std::size_t i = 0; i + 1 < root.items.size(); i += 2) {
        sheet_key key;
        key.name = root.items[i].text;
        key.first = root.items[i].line - 1;
        key.field = field_of(key.name, key.element);
        keys.push_back(key);
    }
    for (std::size_t k = 0; k < keys.size(); ++k) {
        std::size_t end = k + 1 < keys.size() ? keys[k + 1].first : lines.size();
        // The comments and blank lines in front of the next key belong to it.
        while (end > keys[k].first + 1 && is_blank_or_comment(lines[end - 1])) --end;
        keys[k].last = end - 1;
    }
    return keys;
}

std::vector<std::string> field_text(std::span<const unsigned char> block, std::size_t field) {
    return lines_of(sheets::field_lines(block, field));
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

/* The lines with one field set. */
std::vector<std::string> set_field(std::vector<std::string> lines, const std::string& file,
                                   std::span<const unsigned char> block, std::size_t field) {
    std::vector<sheet_key> keys = keys_of(sheets::parse_yaml(joined(lines), file), lines);
    // The keys of single elements of the field go, last first so that the lines above stay where they were.
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
        if (key->field == field && key->element)
            lines.erase(lines.begin() + key->first, lines.begin() + key->last + 1);
    }
    keys = keys_of(sheets::parse_yaml(joined(lines), file), lines);
    const std::vector<std::string> value = field_text(block, field);
    const auto whole = std::find_if(keys.begin(), keys.end(),
                                    [&](const sheet_key& k) { return k.field == field && !k.element; });
    if (whole != keys.end()) {
        lines.erase(lines.begin() + whole->first, lines.begin() + whole->last + 1);
        lines.insert(lines.begin() + whole->first, value.begin(), value.end());
        return lines;
    }
    // After the last key of a field in front of this one in the block, else after the base.
    const sheet_key* before = nullptr;
    for (const sheet_key& k : keys) {
        const bool in_front = k.field ? *k.field < field : k.name == "base";
        if (in_front && (before == nullptr || k.first > before->first)) before = &k;
    }
    std::vector<std::string> inserted;
    const std::size_t section = field_table[field].section;
    if (before == nullptr || !before->field || field_table[*before->field].section != section) {
        inserted.push_back("");
        inserted.push_back(sheets::section_heading(section));
    }
    inserted.insert(inserted.end(), value.begin(), value.end());
    const std::size_t at = before == nullptr ? 0 : before->last + 1;
    lines.insert(lines.begin() + at, inserted.begin(), inserted.end());
    return lines;
}

}  // namespace

std::string set_sheet_fields(const std::string& text, const std::string& file,
                             std::span<const unsigned char> block, const std::vector<std::size_t>& fields) {
    std::vector<std::string> lines = lines_of(text);
    std::vector<std::size_t> ordered = fields;
    std::sort(ordered.begin(), ordered.end());
    for (std::size_t field : ordered) lines = set_field(std::move(lines), file, block, field);
    return joined(lines);
}

}  // namespace velsora::calibrate
