// SPDX-License-Identifier: Apache-2.0
#include "tools/sheets/sheet_reader.h"

#include <algorithm>
#include <cerrno>
#include <list>
#include <map>
#include <optional>

#include "tools/lib/field_names.h"
#include "tools/lib/input_file.h"
#include "tools/lib/sheet_scalars.h"
#include "tools/lib/text_excerpt.h"
#include "tuning/fields/field_table.h"

namespace velsora::sheets {

namespace {

namespace fs = std::filesystem;
using layout::field;
using layout::field_table;
using tools::excerpt;
using tools::quoted_excerpt;

constexpr std::string_view BASE_KEY = "base";
constexpr std::string_view PROBE_ORDER_KEY = "probe_order";
constexpr std::string_view TABLE_TAG = "!table";
/* A sheet stands on at most this many bases, one on the other; the variants use a handful. */
constexpr std::size_t MOST_BASES = 16;

/* A node and the file it was read from. */
struct located {
    const yaml_node* node;
    const std::string* file;

    std::size_t line() const { return node->line; }
    [[noreturn]] void fail(const std::string& message) const { throw sheet_error(*file, line(), message); }
};

/* The value a sheet gives a field, and where it stands. */
struct listed_value {
    located value;
    std::size_t line;
    fs::path folder;
};

/* A value a sheet gives one element of a field of many ("exposure_table.exposure_rows[4]: ..."). */
struct listed_element {
    std::size_t element;
    listed_value listed;
};

/* What a sheet and its bases give a field: the whole of it, then single elements on top, in their order. */
struct field_listing {
    std::optional<listed_value> whole;
    std::vector<listed_element> elements;
};

/* For each field of the block, what its sheet or the nearest base gives it. */
using sheet_values = std::vector<field_listing>;

/* What a key of a sheet sets: a whole field, or one element of it. */
struct key_target {
    std::size_t field;
    std::optional<std::size_t> element;
};

bool is_plain_name(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

std::string element_name(const field& f, std::size_t element) {
    return std::string(f.name()) + "[" + std::to_string(element) + "]";
}

/* A path for a message: a name from a sheet (up to 255 bytes) shown as an excerpt. */
std::string shown(const fs::path& path) {
    return (path.parent_path() / excerpt(path.filename().string())).string();
}

/* The folder that a sheet's bases and tables are read from: the sheet's own, its links resolved. */
fs::path sheets_folder(const fs::path& sheet) {
    std::error_code error;
    const fs::path resolved = fs::canonical(sheet, error);
    if (error) throw tools::file_error("read", sheet.string(), error.message());
    return resolved.parent_path();
}

/* The pairs of a mapping in their order; a key that stands twice is a fault. */
std::vector<std::pair<located, located>> mapping_pairs(const located& map, const std::string& what) {
    if (!map.node->is_mapping()) map.fail(what + " is a mapping of names to values");
    std::vector<std::pair<located, located>> pairs;
    std::map<std::string, std::size_t> first_line;
    for (std::size_t i = 0; i + 1 < map.node->items.size(); i += 2) {
        const located key{&map.node->items[i], map.file};
        if (!key.node->is_scalar()) key.fail("a key is a plain name");
        const auto [seen, fresh] = first_line.emplace(key.node->text, key.line());
        if (!fresh)
            key.fail(quoted_excerpt(key.node->text) + " stands twice, first on line " +
                     std::to_string(seen->second));
        pairs.push_back({key, located{&map.node->items[i + 1], map.file}});
    }
    return pairs;
}

std::string count_of(std::size_t count, const std::string& unit) {
    return std::to_string(count) + " " + unit + (count == 1 ? "" : "s");
}

/* "a range_bounds", "an exposure_row", "a uint32". */
std::string with_article(std::string_view noun) {
    const bool vowel = !noun.empty() && std::string_view("aeiou").find(noun[0]) != std::string_view::npos;
    return (vowel && !noun.starts_with("uint") ? "an " : "a ") + std::string(noun);
}

/* What a node holds, as a message says it: "a single value", "3 values", "a mapping". */
std::string what_it_holds(const yaml_node& node) {
    if (node.is_sequence()) return count_of(node.items.size(), "value");
    return node.is_mapping() ? "a mapping" : "a single value";
}

/* The place a `probe_order` line gives: a whole number from 1. */
std::uint32_t probe_order_of(const located& value) {
    const std::string& text = value.node->text;
    const bool digits = !text.empty() && text.size() <= 4 && text[0] != '0' &&
                        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!value.node->is_scalar() || !value.node->plain || !value.node->tag.empty() || !digits)
        value.fail(
            "'probe_order' takes the place, from 1, at which load_velsora asks for the variant's "
            "product; found " +
            (value.node->is_scalar() ? quoted_excerpt(text) : what_it_holds(*value.node)));
    return static_cast<std::uint32_t>(std::stoul(text));
}

/* What a key that names nothing a sheet sets may have meant, with what the name selects. */
std::string unknown_key_hint(const std::string& name, const tools::name_lookup& lookup) {
    for (const field& f : field_table) {
        const std::string whole(f.name());
        if (!name.starts_with(whole + "[") && !name.starts_with(whole + ".")) continue;
        if (!lookup.error.empty()) return "; " + lookup.error;
        const std::optional<std::size_t> element = lookup.selected.front().element;
        return "; a sheet sets a whole field or one element of a field of many, and this is part of '" +
               (f.count > 1 && element ? element_name(f, *element) : whole) + "'";
    }
    if (!lookup.selected.empty())
        return "; a sheet names whole fields, such as '" +
               std::string(field_table[lookup.selected.front().field].name()) + "'";
    return tools::did_you_mean(name);
}

/* The field a key names, or the element of a field of many, written as show names it. */
key_target key_target_of(const located& key) {
    const std::string& name = key.node->text;
    if (const auto index = layout::find_field(name)) return {*index, std::nullopt};
    const tools::name_lookup lookup = tools::look_up_name(name);
    if (lookup.selected.size() == 1 && lookup.selected.front().element &&
        lookup.selected.front().member == nullptr) {
        const tools::field_selection& element = lookup.selected.front();
        if (element.name() != name) key.fail(quoted_excerpt(name) + " is written '" + element.name() + "'");
        return {element.field, element.element};
    }
    key.fail("the block has no field " + quoted_excerpt(name) + unknown_key_hint(name, lookup));
}

/*
 * What one key of a sheet gives, into the listing of its field: a whole field
 * replaces what the bases give it, an element goes on top of the whole.  In one
 * sheet a whole field that follows an element of it would undo the element, so
 * it is refused; `element_line` is the line of this sheet's first element key
 * of the field, or 0.
 */
void list_key(field_listing& listing, const key_target& target, const located& key,
              const listed_value& listed, std::size_t& element_line) {
    if (target.element) {
        if (listed.value.node->tag == TABLE_TAG)
            listed.value.fail("!table gives a whole field; set one element with its values");
        listing.elements.push_back({*target.element, listed});
        if (element_line == 0) element_line = key.line();
        return;
    }
    if (element_line != 0)
        key.fail("the whole of " + quoted_excerpt(key.node->text) + " follows an element of it on line " +
                 std::to_string(element_line) + " and would undo it; list the whole field first");
    listing.whole = listed;
    listing.elements.clear();
}

/* The first element of a counted table that neither its whole listing nor an element key sets. */
std::size_t first_unlisted(const field_listing& listing, std::size_t listed_whole) {
    std::size_t first = listed_whole;
    for (bool found = true; found;) {
        found = std::any_of(listing.elements.begin(), listing.elements.end(),
                            [&](const listed_element& e) { return e.element == first; });
        if (found) ++first;
    }
    return first;
}

/* A counted table lists at least the rows its count puts in use, whole or row by row. */
void expect_rows_in_use(const sheet_values& values, const std::vector<std::size_t>& listed_whole,
                        const std::vector<unsigned char>& block) {
    for (std::size_t i = 0; i < field_table.size(); ++i) {
        const field& f = field_table[i];
        if (f.counted_by == layout::no_field) continue;
        const std::size_t in_use = elements_in_use(block, f);
        const std::size_t first = first_unlisted(values[i], listed_whole[i]);
        if (first >= in_use) continue;
        const bool gap = std::any_of(values[i].elements.begin(), values[i].elements.end(),
                                     [&](const listed_element& e) { return e.element > first; });
        const std::string count =
            std::string(field_table[f.counted_by].name()) + " puts " + std::to_string(in_use) + " in use";
        throw sheet_error(
            *values[i].whole->value.file, values[i].whole->line,
            gap ? element_name(f, first) + " is not listed, but " + count
                : std::string(f.name()) + " lists " + count_of(first, "row") + ", but " + count);
    }
}

class sheet_loader {
public:
    explicit sheet_loader(fs::path folder) : folder_(std::move(folder)) {}

    sheet_values load(const fs::path& path, const located* referrer);
    sheet_values load_root(const located& root, const fs::path& folder);
    /* The block of the values, the table entries they name read. */
    std::vector<unsigned char> place_all(const sheet_values& values);
    /* The document of a text, spending from the budget of the loader's reading. */
    yaml_node parse(std::string_view text, const std::string& file) {
        return parse_yaml(text, file, budget_);
    }
    /* A document read, kept while the loader lives: values point into it. */
    located keep(yaml_node root, const std::string& file);
    /* Where place_all notes the file and line of every value it places. */
    void note_origins_in(tools::cell_origins& origins) { origins_ = &origins; }

private:
    std::size_t place(const listed_value& listed, const field& f, unsigned char* block);
    std::size_t place_elements(const located& value, const field& f, unsigned char* block);
    void place_element(const located& item, const field& f, std::size_t element, unsigned char* block);
    void place_scalar(const located& value, const layout::type_info& type, const std::string& name,
                      unsigned char* bytes);
    located table_entry(const located& reference, const fs::path& folder);
    /* A sheet or table file inside the sheets folder, its links resolved; a
       fault is named at the referrer ("no WHAT PATH FOR", or why the WHAT PATH
       cannot be read), or is a file_error for the sheet read first. */
    std::pair<fs::path, std::string> read_inside(const fs::path& path, const located* referrer,
                                                 const std::string& what, const std::string& for_what);
    void note_origin(const located& value, const unsigned char* bytes, std::size_t size);

    /* Every sheet and table file read lies in this folder (resolved) once its links are resolved. */
    fs::path folder_;
    std::vector<fs::path> chain_;
    std::list<std::pair<std::string, yaml_node>> documents_;
    std::map<fs::path, located> tables_;
    /* One budget for every file that the reading of the sheet reaches. */
    read_budget budget_;
    tools::cell_origins* origins_ = nullptr;
    const unsigned char* block_ = nullptr;
    const listed_value* placing_ = nullptr;
};

std::pair<fs::path, std::string> sheet_loader::read_inside(const fs::path& path, const located* referrer,
                                                           const std::string& what,
                                                           const std::string& for_what) {
    try {
        fs::path resolved = tools::resolved_inside(path, folder_);
        return {resolved, tools::read_regular_file(resolved, tools::SHEET_FILE_LIMIT)};
    } catch (const tools::file_error& e) {
        if (referrer == nullptr) throw tools::file_error("read", path.string(), e.reason(), e.code());
        if (e.code() == ENOENT) referrer->fail("no " + what + " " + shown(path) + for_what);
        referrer->fail("cannot read the " + what + " " + shown(path) + for_what + ": " + e.reason());
    }
}

sheet_values sheet_loader::load(const fs::path& path, const located* referrer) {
    const auto file = read_inside(path, referrer, "sheet", " for this base");
    const fs::path& canonical = file.first;
    auto chain_text = [&] {
        std::string names;
        for (const fs::path& p : chain_) names += excerpt(p.filename().string()) + " -> ";
        return names + excerpt(canonical.filename().string());
    };
    if (std::find(chain_.begin(), chain_.end(), canonical) != chain_.end())
        referrer->fail("the bases go round in a circle: " + chain_text());
    if (chain_.size() > MOST_BASES)
        referrer->fail("a sheet stands on at most " + std::to_string(MOST_BASES) + " bases: " + chain_text());
    chain_.push_back(canonical);
    const located root = keep(parse(file.second, path.string()), path.string());
    // Bases and tables are named beside the sheet as it was named; folder_ holds them to the folder.
    sheet_values values = load_root(root, path.parent_path());
    chain_.pop_back();
    return values;
}

located sheet_loader::keep(yaml_node root, const std::string& file) {
    auto& [name, node] = documents_.emplace_back(file, std::move(root));
    return located{&node, &name};
}

sheet_values sheet_loader::load_root(const located& root, const fs::path& folder) {
    if (root.node->is_scalar() && root.node->plain && root.node->text.empty())
        root.fail("the sheet is empty");
    const auto pairs = mapping_pairs(root, "a sheet");
    sheet_values values(field_table.size());
    std::vector<std::size_t> element_lines(field_table.size(), 0);
    bool has_base = false;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const auto& [key, value] = pairs[i];
        const std::string name = key.node->text;
        if (name == BASE_KEY) {
            if (i != 0) key.fail("'base' names the variant a sheet builds on, in its first line");
            if (!value.node->is_scalar() || !is_plain_name(value.node->text))
                value.fail("'base' takes the name of a variant whose sheet stands beside this one");
            values = load(folder / (value.node->text + ".yaml"), &value);
            has_base = true;
            continue;
        }
        if (name == PROBE_ORDER_KEY) {
            probe_order_of(value);
            continue;
        }
        const key_target target = key_target_of(key);
        list_key(values[target.field], target, key, listed_value{value, key.line(), folder},
                 element_lines[target.field]);
    }
    if (!has_base) {
        const auto unlisted = [](const field_listing& listing) { return !listing.whole; };
        const auto missing = std::find_if(values.begin(), values.end(), unlisted);
        if (missing != values.end()) {
            const std::size_t count = std::count_if(values.begin(), values.end(), unlisted);
            throw sheet_error(*root.file, 1,
                              "a sheet without a base lists every field; " + std::to_string(count) +
                                  " are missing, the first is " +
                                  std::string(field_table[missing - values.begin()].name()));
        }
    }
    return values;
}

located sheet_loader::table_entry(const located& reference, const fs::path& folder) {
    const std::string& text = reference.node->text;
    const std::size_t slash = text.find('/');
    if (slash == std::string::npos || !is_plain_name(text.substr(0, slash)))
        reference.fail("!table takes TABLE/KEY: the entry KEY of tables/TABLE.yaml");
    const fs::path path = folder / "tables" / (text.substr(0, slash) + ".yaml");
    auto cached = tables_.find(path);
    if (cached == tables_.end()) {
        const std::string table = read_inside(path, &reference, "table file", "").second;
        cached = tables_.emplace(path, keep(parse(table, path.string()), path.string())).first;
    }
    const std::string key = text.substr(slash + 1);
    for (const auto& [name, value] : mapping_pairs(cached->second, "a table file")) {
        if (name.node->text == key) return value;
    }
    reference.fail("the table file " + shown(path) + " has no entry " + quoted_excerpt(key));
}

std::size_t sheet_loader::place(const listed_value& listed, const field& f, unsigned char* block) {
    placing_ = &listed;
    const located& value = listed.value;
    if (value.node->tag != TABLE_TAG) return place_elements(value, f, block);
    if (!value.node->is_scalar()) value.fail("!table takes TABLE/KEY");
    const located entry = table_entry(value, listed.folder);
    if (entry.node->tag == TABLE_TAG) entry.fail("a table entry holds values, not another !table");
    return place_elements(entry, f, block);
}

void sheet_loader::place_scalar(const located& value, const layout::type_info& type, const std::string& name,
                                unsigned char* bytes) {
    if (!value.node->is_scalar())
        value.fail(name + ": a single " + std::string(type.name) + " value expected, found " +
                   what_it_holds(*value.node));
    const std::string& tag = value.node->tag;
    const bool bits = tag == BITS_TAG;
    if (!value.node->plain && !bits) value.fail(name + ": a number expected, not a quoted text");
    if (!bits && !tag.empty()) value.fail(name + ": a number expected; a sheet has no tag " + tag);
    const std::string wrong = read_scalar(type, value.node->text, bits, bytes);
    if (!wrong.empty())
        value.fail(name + ": " + quoted_excerpt(value.node->text) + " as " + std::string(type.name) + ": " +
                   wrong);
    note_origin(value, bytes, type.size);
}

/* The value's own line, in a table file for a !table entry; the first document kept is the sheet read. */
void sheet_loader::note_origin(const located& value, const unsigned char* bytes, std::size_t size) {
    if (origins_ == nullptr) return;
    const bool set_by_sheet = placing_->value.file == &documents_.front().first;
    origins_->note(static_cast<std::size_t>(bytes - block_), size, *value.file, value.line(), set_by_sheet);
}

void sheet_loader::place_element(const located& item, const field& f, std::size_t element,
                                 unsigned char* block) {
    unsigned char* start = block + f.offset + element * f.type->size;
    const std::string item_name = f.count == 1 ? std::string(f.name()) : element_name(f, element);
    if (!f.type->is_record()) return place_scalar(item, *f.type, item_name, start);
    if (!item.node->is_sequence() || item.node->items.size() != f.type->member_count) {
        std::string members;
        for (const layout::member_info& m : *f.type)
            members += (members.empty() ? "" : ", ") + std::string(m.name);
        item.fail(item_name + ": " + with_article(f.type->name) + " is a sequence of " +
                  std::to_string(f.type->member_count) + " values (" + members + "), found " +
                  what_it_holds(*item.node));
    }
    for (std::size_t m = 0; m < f.type->member_count; ++m) {
        const layout::member_info& member = f.type->members[m];
        place_scalar(located{&item.node->items[m], item.file}, *member.type,
                     item_name + "." + std::string(member.name), start + member.offset);
    }
}

std::size_t sheet_loader::place_elements(const located& value, const field& f, unsigned char* block) {
    const std::string name(f.name());
    if (f.count == 1 && f.counted_by == layout::no_field) {
        place_element(value, f, 0, block);
        return 1;
    }
    if (!value.node->is_sequence())
        value.fail(name + ": a sequence of " + std::to_string(f.count) + " values expected, found " +
                   what_it_holds(*value.node));
    const bool rows = !f.type->is_record() && f.row_length != 0;
    std::vector<located> items;
    if (rows) {
        const std::size_t row_count = (f.count + f.row_length - 1) / f.row_length;
        if (value.node->items.size() != row_count)
            value.fail(name + ": " + count_of(row_count, "row") + " of " + std::to_string(f.row_length) +
                       " values expected, found " + count_of(value.node->items.size(), "row"));
        for (std::size_t r = 0; r < row_count; ++r) {
            const located row{&value.node->items[r], value.file};
            const std::size_t wanted = std::min(f.row_length, f.count - r * f.row_length);
            if (!row.node->is_sequence() || row.node->items.size() != wanted)
                row.fail(name + ": row " + std::to_string(r) + " holds " + what_it_holds(*row.node) +
                         ", a row needs " + std::to_string(wanted));
            for (const yaml_node& item : row.node->items) items.push_back({&item, value.file});
        }
    } else {
        for (const yaml_node& item : value.node->items) items.push_back({&item, value.file});
        const bool counted = f.counted_by != layout::no_field;
        if (counted ? items.size() > f.count : items.size() != f.count)
            value.fail(name + ": " + (counted ? "at most " : "") + std::to_string(f.count) +
                       (f.type->is_record() ? " rows" : " values") + " expected, found " +
                       std::to_string(items.size()));
    }
    for (std::size_t e = 0; e < items.size(); ++e) place_element(items[e], f, e, block);
    return items.size();
}

std::vector<unsigned char> sheet_loader::place_all(const sheet_values& values) {
    std::vector<unsigned char> block(ZSL_BLOCK_SIZE, 0);
    block_ = block.data();
    std::vector<std::size_t> listed(field_table.size());
    for (std::size_t i = 0; i < field_table.size(); ++i) {
        listed[i] = place(*values[i].whole, field_table[i], block.data());
        for (const listed_element& e : values[i].elements) {
            placing_ = &e.listed;
            place_element(e.listed.value, field_table[i], e.element, block.data());
        }
    }
    expect_rows_in_use(values, listed, block);
    return block;
}

}  // namespace

std::vector<unsigned char> read_sheet(const fs::path& sheet) {
    sheet_loader loader(sheets_folder(sheet));
    return loader.place_all(loader.load(sheet, nullptr));
}

sheet_block read_sheet_with_origins(const fs::path& sheet) {
    sheet_block read;
    sheet_loader loader(sheets_folder(sheet));
    loader.note_origins_in(read.origins);
    read.bytes = loader.place_all(loader.load(sheet, nullptr));
    return read;
}

std::optional<std::uint32_t> read_probe_order(const fs::path& sheet) {
    const std::string file = sheet.string();
    const yaml_node root = parse_yaml(tools::read_regular_file(sheet, tools::SHEET_FILE_LIMIT), file);
    if (!root.is_mapping()) return std::nullopt;
    for (const auto& [key, value] : mapping_pairs(located{&root, &file}, "a sheet")) {
        if (key.node->text == PROBE_ORDER_KEY) return probe_order_of(value);
    }
    return std::nullopt;
}

std::vector<unsigned char> read_sheet_text(const std::string& text, const std::string& file) {
    // A folder that cannot be resolved holds no bases or tables either: reading one is refused.
    std::error_code error;
    const fs::path beside = fs::path(file).parent_path();
    const fs::path resolved = fs::canonical(beside.empty() ? "." : beside, error);
    const fs::path folder = error ? beside : resolved;
    sheet_loader loader(folder);
    const sheet_values values = loader.load_root(loader.keep(loader.parse(text, file), file), beside);
    return loader.place_all(values);
}

}  // namespace velsora::sheets
