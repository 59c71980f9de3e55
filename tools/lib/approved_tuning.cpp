// SPDX-License-Identifier: Apache-2.0
#include "tools/lib/approved_tuning.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <utility>

#include "tools/lib/input_file.h"
#include "tools/lib/property_check.h"
#include "tools/lib/sheet_scalars.h"
#include "tuning/properties/block_properties.h"

namespace velsora::tools {

namespace {

using layout::field_table;

/* A field of at most VALUES_PER_LINE scalars takes one line; a longer one a line a row of its grid, for
   rows of at most LONGEST_ROW, and otherwise VALUES_PER_LINE a line. */
constexpr std::size_t VALUES_PER_LINE = 16;
constexpr std::size_t LONGEST_ROW = 32;
constexpr std::string_view SEPARATOR = ", ";
/* The key of the lines behind the values that name the facts the block departs from. */
constexpr std::string_view DEPARTS = "departs from";

/* One line of an approved text: its key and the cells whose values it lists, in block order. */
struct text_line {
    std::string key;
    std::vector<cell> cells;
};

// A record field gives a line per element and a plain field one line or several; the cells must
// come from cells_of in block order, because the slices below are taken by position.
std::vector<text_line> lines_of_field(std::size_t index) {
    const layout::field& f = field_table[index];
    const std::string name(f.name());
    const std::vector<cell> cells = cells_of(index);
    std::vector<text_line> lines;
    if (f.type->is_record()) {
        // The cells of a record field run element by element, so their count divided by the
        // elements gives the members of one. With 12 cells and 3 elements that is 4, and element 1
        // takes cells 4 to 7.
        const std::size_t members = cells.size() / f.count;
        for (std::size_t e = 0; e < f.count; ++e) {
            lines.push_back({f.count == 1 ? name : name + "[" + std::to_string(e) + "]",
                             {cells.begin() + e * members, cells.begin() + (e + 1) * members}});
        }
        return lines;
    }
    if (f.count <= VALUES_PER_LINE) return {{name, cells}};
    // A row length of 20 gives 20 values a line; one of 40, or 0 for a field without rows, falls
    // back to 16.
    const std::size_t per_line =
        f.row_length != 0 && f.row_length <= LONGEST_ROW ? f.row_length : VALUES_PER_LINE;
    for (std::size_t first = 0; first < f.count; first += per_line) {
        // The key shows an inclusive end, while the slice of cells ends one past it. For 40 values
        // at 16 a line the keys end in [0..15], [16..31] and [32..39]; std::min shortens the last.
        const std::size_t last = std::min(f.count, first + per_line) - 1;
        lines.push_back({name + "[" + std::to_string(first) + ".." + std::to_string(last) + "]",
                         {cells.begin() + first, cells.begin() + last + 1}});
    }
    return lines;
}

const std::vector<text_line>& text_lines() {
    // Built on the first call and then shared by approved_text and read_approved_text, so the
    // writer and the strict reader agree on keys, order and number of values.
    static const std::vector<text_line> lines = [] {
        std::vector<text_line> all;
        for (std::size_t i = 0; i < field_table.size(); ++i) {
            for (text_line& line : lines_of_field(i)) all.push_back(std::move(line));
        }
        return all;
    }();
    return lines;
}

std::string value_of(const cell& c, block_view block) {
    // The member's name goes in front of its value, which lets read_value check it and
    // read_approved_by_name find the member by name.
    const std::string value = scalar_text(c.type(), block.data() + c.offset());
    return c.member ? std::string(c.member->name) + " " + value : value;
}

class text_reader {
public:
    text_reader(std::string_view text, const std::string& file) : text_(text), file_(file) {}

    /* The next line that is neither blank nor a comment; false at the end. */
    bool next(std::string_view& line) {
        while (at_ < text_.size()) {
            // Without a final newline find gives npos, and std::min turns that into the end of the
            // text. at_ then stands one past the size, which the loop condition takes as the end.
            const std::size_t end = std::min(text_.find('\n', at_), text_.size());
            line = text_.substr(at_, end - at_);
            at_ = end + 1;
            // Blank and comment lines count too, so that the number in a failure is the line's
            // place in the file.
            ++number_;
            if (!line.empty() && line.front() != '#') return true;
        }
        return false;
    }

    [[noreturn]] void fail(const std::string& what) const {
        throw approval_error(file_ + ":" + std::to_string(number_) + ": " + what);
    }

private:
    std::string_view text_;
    // A reference, not a copy: the name passed in must outlive the reader.
    const std::string& file_;
    std::size_t at_ = 0;
    std::size_t number_ = 0;
};

// The pieces are views into the text and live no longer than it does. There is at least one piece:
// an empty text gives one empty piece, and "1, " gives "1" and an empty one, which then counts as
// a value.
std::vector<std::string_view> split(std::string_view values) {
    std::vector<std::string_view> pieces;
    for (std::size_t at = 0;;) {
        const std::size_t end = values.find(SEPARATOR, at);
        pieces.push_back(values.substr(at, end == std::string_view::npos ? end : end - at));
        if (end == std::string_view::npos) return pieces;
        at = end + SEPARATOR.size();
    }
}

/* Reads one value into the block; `place` names the line in a failure, `key` the line's key. */
template <class Place>
void read_value(const Place& reader, const std::string& key, const cell& c, std::string_view piece,
                unsigned char* block) {
    if (c.member) {
        const std::string_view member = c.member->name;
        // The space after the name is tested as well, so that a member "gain" does not accept
        // "gain2 1". Once starts_with holds, substr cannot start past the end; a piece that is the
        // bare name gives an empty string there and fails.
        if (!piece.starts_with(member) || piece.substr(member.size(), 1) != " ")
            reader.fail(key + ": '" + std::string(piece) + "' is not member " + std::string(member));
        piece.remove_prefix(member.size() + 1);
    }
    // The tag counts only with a space behind it; it is then cut off, and read_scalar is told
    // through `bits` which notation the rest is in.
    const bool bits = piece.starts_with(sheets::BITS_TAG) && piece.substr(sheets::BITS_TAG.size(), 1) == " ";
    const std::string_view value = bits ? piece.substr(sheets::BITS_TAG.size() + 1) : piece;
    // read_scalar reports a refusal as text, and an empty string means that the value was
    // accepted. The failure names the cell and quotes the piece, here already without its member
    // name.
    const std::string wrong = sheets::read_scalar(c.type(), value, bits, block + c.offset());
    if (!wrong.empty())
        reader.fail(c.name() + ": '" + std::string(piece) + "' as " + std::string(c.type().name) + ": " +
                    wrong);
}

/* Where a line of an approved text stands, for its messages. */
struct line_place {
    const std::string& file;
    std::size_t number;

    [[noreturn]] void fail(const std::string& what) const {
        throw approval_error(file + ":" + std::to_string(number) + ": " + what);
    }
};

/* One line of an approved text of any layout: the field it names, its elements and its values. */
struct named_line {
    std::size_t number;
    std::size_t first;  // the first element; the values run from it
    bool whole;         // the line names the whole field, not elements of it
    // Views into the text given to read_approved_by_name, used while that call runs.
    std::vector<std::string_view> pieces;
};

/* The field a key names and the first element of its line; none for a key of no field of today's layout. */
std::optional<std::pair<std::size_t, std::size_t>> key_field(std::string_view key, bool& whole) {
    whole = true;
    // The key is first tried as it stands, and an element suffix is looked for only if no field
    // has that name.
    if (const std::optional<std::size_t> f = layout::find_field(key)) return std::pair{*f, std::size_t{0}};
    whole = false;
    if (!key.ends_with(']')) return std::nullopt;
    const std::size_t open = key.rfind('[');
    if (open == std::string_view::npos) return std::nullopt;
    const std::optional<std::size_t> f = layout::find_field(key.substr(0, open));
    if (!f) return std::nullopt;
    // The length leaves out both brackets: in "x[16..31]", 9 characters with the bracket at 1, it
    // keeps the 6 characters "16..31". The number at its start, 16, becomes the first element, and
    // "x[3]" gives 3.
    const std::string_view index = key.substr(open + 1, key.size() - open - 2);
    std::size_t first = 0;
    const auto [end, error] = std::from_chars(index.data(), index.data() + index.size(), first);
    if (error != std::errc{} ||
        (end != index.data() + index.size() && !std::string_view(end).starts_with("..")))
        return std::nullopt;
    return std::pair{*f, first};
}

/* The name of the field a key of no field of today's layout named: the key without its element suffix. */
std::string_view field_of_key(std::string_view key) {
    if (key.ends_with(']')) {
        const std::size_t open = key.rfind('[');
        if (open != std::string_view::npos) return key.substr(0, open);
    }
    return key;
}
}  // namespace

std::filesystem::path approved_block_path(const std::filesystem::path& tree, std::string_view variant) {
    return tree / APPROVED_FOLDER / (std::string(variant) + ".txt");
}

std::filesystem::path approved_relations_path(const std::filesystem::path& tree) {
    return tree / APPROVED_FOLDER / RELATIONS_FILE;
}

std::string approved_text(block_view block, std::string_view variant) {
    // The heading lines start with '#', which both readers skip, so their wording has no effect on
    // the values read back.
    std::string text =
        "# The approved block of the " + std::string(variant) +
        " variant: every value of its 38968 bytes, a field a line\n"
        "# (a long field a row or 16 values a line), written by the build target approve-tuning.\n"
        "# The data tests hold the library's block to it; velsora-inspect changes tells what the\n"
        "# tuning sheets move against it.\n";
    for (const text_line& line : text_lines()) {
        text += line.key;
        text += ": ";
        for (std::size_t i = 0; i < line.cells.size(); ++i) {
            if (i != 0) text += SEPARATOR;
            text += value_of(line.cells[i], block);
        }
        text += "\n";
    }
    // The departures must follow the last value: read_approved_text accepts them only after it has
    // matched every line of the block.
    const std::vector<std::string> departed = departed_facts(block);
    if (!departed.empty())
        text +=
            "# The facts of the approved tuning (velsora-inspect check --facts) that this block departs\n"
            "# from, accepted by approve-tuning.\n";
    for (const std::string& fact : departed) text += std::string(DEPARTS) + ": " + fact + "\n";
    return text;
}

std::vector<unsigned char> read_approved_text(std::string_view text, const std::string& file) {
    // Starts as zeros and is filled cell by cell. This reader is the strict one: every line of
    // text_lines must be there, in that order and with that key, and the first mismatch throws.
    std::vector<unsigned char> block(ZSL_BLOCK_SIZE);
    text_reader reader(text, file);
    std::string_view line;
    for (const text_line& expected : text_lines()) {
        if (!reader.next(line)) reader.fail("the text ends before " + expected.key);
        // Keys hold no ": ", so the first one ends the key. If there is none, substr takes the
        // whole line as the key, which the message then quotes.
        const std::size_t colon = line.find(": ");
        const std::string_view key = line.substr(0, colon);
        if (colon == std::string_view::npos || key != expected.key)
            reader.fail(expected.key + " expected here, found '" + std::string(key) + "'");
        const std::vector<std::string_view> pieces = split(line.substr(colon + 2));
        // Must come before the loop, which uses the index of a piece to pick its cell.
        if (pieces.size() != expected.cells.size())
            reader.fail(expected.key + ": " + std::to_string(expected.cells.size()) +
                        " values expected, found " + std::to_string(pieces.size()));
        for (std::size_t i = 0; i < pieces.size(); ++i)
            read_value(reader, expected.key, expected.cells[i], pieces[i], block.data());
    }
    // Behind the block only departure lines may stand, and each must name a fact in tuning_facts,
    // so a renamed or mistyped fact is refused. The facts are checked here but not returned;
    // approved_departures collects them.
    while (reader.next(line)) {
        if (!line.starts_with(std::string(DEPARTS) + ": "))
            reader.fail("the block ends before '" + std::string(line.substr(0, 60)) + "'");
        const std::string_view fact = line.substr(DEPARTS.size() + 2);
        if (std::none_of(properties::tuning_facts.begin(), properties::tuning_facts.end(),
                         [&](const properties::property& p) { return p.name == fact; }))
            reader.fail("'" + std::string(fact) +
                        "' is no fact of the approved tuning (velsora-inspect check "
                        "--facts --list)");
    }
    return block;
}

approved_reading read_approved_by_name(std::string_view text, const std::string& file) {
    approved_reading read{std::vector<unsigned char>(ZSL_BLOCK_SIZE), std::vector<bool>(ZSL_BLOCK_SIZE), {}};
    // The lines are first gathered under the index of their field, then read field by field. Their
    // order in the text therefore does not matter, and a field spread over several lines is judged
    // as a whole.
    std::map<std::size_t, std::vector<named_line>> lines_of;
    std::vector<std::string> gone;
    const std::string departs = std::string(DEPARTS) + ": ";
    std::size_t number = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++number;
        // Departure lines are passed over without checking their facts, since an older text may
        // name some that no longer exist.
        if (line.empty() || line.front() == '#' || line.starts_with(departs)) continue;
        const std::size_t colon = line.find(": ");
        if (colon == std::string_view::npos)
            line_place{file, number}.fail("'" + std::string(line.substr(0, 60)) +
                                          "' is no line of an approved text");
        const std::string_view key = line.substr(0, colon);
        bool whole = true;
        const auto named = key_field(key, whole);
        if (!named) {
            const std::string field(field_of_key(key));
            // A field that is gone may fill many lines; it is listed once, in the order of first
            // appearance.
            if (std::find(gone.begin(), gone.end(), field) == gone.end()) gone.push_back(field);
            continue;
        }
        lines_of[named->first].push_back({number, named->second, whole, split(line.substr(colon + 2))});
    }
    // Without this a text of some other kind, in which no key matches, would come back as a block
    // of zeros with every field reported as new.
    if (lines_of.empty()) throw approval_error(file + ": names no field of the block: not an approved text");
    for (std::size_t i = 0; i < field_table.size(); ++i) {
        const layout::field& f = field_table[i];
        const std::string name(f.name());
        const auto found = lines_of.find(i);
        if (found == lines_of.end()) {
            // The bytes of a new field stay zero and are not marked in `known`, which is how a
            // caller tells them from a zero the text gives.
            read.layout_changes.push_back(name + ": new");
            continue;
        }
        const std::vector<cell> cells = cells_of(i);
        // The size of the field in the text's layout, taken as the furthest element that a line
        // reaches. Lines from 0 and 16 with 16 values each give 32.
        std::size_t old_count = 0;
        std::vector<std::string> members_gone;
        for (const named_line& l : found->second) {
            const line_place place{file, l.number};
            // Reading a value and marking its bytes as known happen together, so `known` is set
            // for all bytes of a cell or for none.
            const auto take = [&](const cell& c, std::string_view piece) {
                read_value(place, name, c, piece, read.bytes.data());
                for (std::size_t b = 0; b < c.type().size; ++b) read.known[c.offset() + b] = true;
            };
            if (!f.type->is_record()) {
                old_count = std::max(old_count, l.first + l.pieces.size());
                // Values past today's count are dropped, though old_count has them. If 100 values
                // shrank to 96, the line from 96 holds 4 values: none is taken, and old_count
                // becomes 100.
                for (std::size_t k = 0; k < l.pieces.size() && l.first + k < f.count; ++k)
                    take(cells[l.first + k], l.pieces[k]);
                continue;
            }
            // A record's line holds the members of one element, so it adds one element however
            // many pieces it has. It is counted before the check below skips elements that today's
            // field lacks.
            old_count = std::max(old_count, l.first + 1);
            if (l.first >= f.count) continue;
            for (std::string_view piece : l.pieces) {
                // Members are matched by name and not by position, so values still reach their
                // cells when members were reordered, added or removed between the layouts.
                const std::string_view member = piece.substr(0, piece.find(' '));
                const auto c = std::find_if(cells.begin(), cells.end(), [&](const cell& x) {
                    return x.element == l.first && x.member->name == member;
                });
                if (c != cells.end()) {
                    take(*c, piece);
                } else if (std::find(members_gone.begin(), members_gone.end(), member) ==
                           members_gone.end()) {
                    // Every element of the old text repeats the member, but it is reported once
                    // for the field.
                    members_gone.emplace_back(member);
                }
            }
        }
        // Compared after all lines of the field are read, because one line shows only part of the
        // count.
        if (old_count != f.count)
            read.layout_changes.push_back(name + ": " + std::to_string(old_count) + " -> " +
                                          std::to_string(f.count) + (f.count == 1 ? " value" : " values"));
        for (const std::string& member : members_gone)
            read.layout_changes.push_back(name + "." + member + ": gone");
        std::vector<std::string_view> members_new;
        for (const cell& c : cells) {
            // Looks only at elements that both layouts have. When a field grows from 2 elements to
            // 3, element 2 has no known bytes at all, and the changed count already tells that.
            // Testing the first byte is enough, as `take` marks a cell as a whole.
            if (c.member && c.element < std::min(old_count, f.count) && !read.known[c.offset()] &&
                std::find(members_new.begin(), members_new.end(), c.member->name) == members_new.end())
                members_new.push_back(c.member->name);
        }
        for (std::string_view member : members_new)
            read.layout_changes.push_back(name + "." + std::string(member) + ": new");
    }
    // Fields that are gone have no place in today's order, so they follow the changes of the
    // fields that remain.
    for (const std::string& field : gone) read.layout_changes.push_back(field + ": gone");
    return read;
}

std::vector<std::string> approved_departures(std::string_view text) {
    std::vector<std::string> departed;
    const std::string key = std::string(DEPARTS) + ": ";
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, end - at);
        // Other lines are passed over without an error, and the names are copied, so the result
        // does not depend on the text.
        if (line.starts_with(key)) departed.emplace_back(line.substr(key.size()));
        at = end + 1;
    }
    return departed;
}

std::string read_text_file(const std::filesystem::path& file) {
    try {
        // A file_error is turned into an approval_error with the same message, so callers meet one
        // type for a file that cannot be read and a text that is faulty.
        return read_regular_file(file, APPROVED_TEXT_LIMIT);
    } catch (const file_error& e) {
        throw approval_error(e.what());
    }
}

std::vector<unsigned char> read_approved_block(const std::filesystem::path& file) {
    return read_approved_text(read_text_file(file), file.string());
}

}  // namespace velsora::tools
