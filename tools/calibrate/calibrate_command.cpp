// SPDX-License-Identifier: Apache-2.0
#include "tools/calibrate/calibrate_command.h"

#include <cstring>
#include <iostream>
#include <set>
#include <sstream>

#include "tools/calibrate/sheet_edit.h"
#include "tools/inspect/inspect_command.h"
#include "tools/lib/command_line.h"
#include "tools/lib/exit_status.h"
#include "tools/lib/input_file.h"
#include "tools/lib/output_file.h"
#include "tools/lib/property_check.h"
#include "tools/lib/run_tool.h"
#include "tools/sheets/sheet_reader.h"
#include "tools/sheets/sheet_writer.h"
#include "tuning/fields/field_table.h"

namespace velsora::calibrate {

// Supplies what the calibration commands share: option groups that turn command-line text into
// typed settings, access to single floats of a sheet's block, and the one path by which a
// calibration reaches a sheet. Each option class binds the parser to its own members, so an object
// must stay alive and in place from construction until parsing is over. Text is interpreted later,
// when a runner asks for a capture or the mesh conventions, and faults found then become usage
// errors. Fields are addressed by their index in the field table, which field_index finds from a
// full name.
capture_options::capture_options(CLI::App& command) : command_(command) {
    const char* group = "Plain sensor dumps";
    command.add_option("--raw", size_, "read the captures as plain dumps of WIDTHxHEIGHT samples, not DNGs")
        ->type_name("WxH")
        ->group(group);
    command
        .add_option("--bayer", bayer_,
                    "a dump's filter from its first sample: RGGB (default), GRBG, GBRG, BGGR")
        ->type_name("P")
        ->group(group);
    command.add_option("--bits", bits_, "a dump's significant bits, 10 (default) to 16")
        ->type_name("N")
        ->group(group);
    command
        .add_option(
            "--packing", packing_,
            "u16le (default: a sample in two bytes, low byte first) or mipi10 (four 10-bit samples in "
            "five bytes)")
        ->type_name("K")
        ->group(group);
    command.add_option("--black", black_, "a dump's black level (default 0)")->type_name("N")->group(group);
    command.add_option("--white", white_, "a dump's white level (default 2^bits - 1)")
        ->type_name("N")
        ->group(group);
}

raw_capture capture_options::read(const std::string& path) const {
    // Without --raw the file is read as a DNG and the other dump options have no effect.
    if (size_.empty()) return read_dng(path);
    dump_layout layout;
    std::size_t cross = size_.find('x');
    // stoul stops at the first character that is no digit, so the count it consumed is compared
    // with the length of each part. For 640x480px the height part is 5 characters but 3 are
    // consumed, and it is refused. Without an x, cross is npos, which no consumed count equals, so
    // a lone 640 fails at the width. An empty or overflowing number throws by itself, and the one
    // handler covers these cases.
    try {
        std::size_t used = 0;
        layout.width = std::stoul(size_.substr(0, cross), &used);
        if (used != cross) throw std::invalid_argument("width");
        layout.height = std::stoul(size_.substr(cross + 1), &used);
        if (used != size_.size() - cross - 1) throw std::invalid_argument("height");
    } catch (const std::exception&) {
        tools::usage_error(command_, "--raw takes WIDTHxHEIGHT, such as 4208x3120; not '" + size_ + "'");
    }
    try {
        layout.pattern = pattern_named(bayer_);
    } catch (const capture_error& e) {
        tools::usage_error(command_, std::string("--bayer: ") + e.what());
    }
    // These four go on as given, without a check here; without --white the layout receives 0.
    layout.bits = bits_;
    layout.packing = packing_;
    layout.black = black_;
    layout.white = white_;
    return read_dump(path, layout);
}

mesh_options::mesh_options(CLI::App& command) : command_(command) {
    const char* group = "Where the mesh lies";
    command
        .add_option(
            "--grid", grid_,
            "vertices (default): node (r, c) at x = c(W-1)/16, y = r(H-1)/12 of the active area; cells: at "
            "the centres of 13 x 17 cells")
        ->type_name("G")
        ->group(group);
    command
        .add_option(
            "--origin", origin_,
            "the corner of element 0: top-left (default: the first stored row and column), top-right, "
            "bottom-left, bottom-right")
        ->type_name("O")
        ->group(group);
    command
        .add_option("--planes", planes_,
                    "the colour plane of plane_0..plane_3, named from the filter: R,Gr,Gb,B (default)")
        ->type_name("LIST")
        ->group(group);
}

// The three words are first checked here, not while parsing. Runners call this before reading
// captures, so a wrong word is reported early.
mesh_conventions mesh_options::conventions() const {
    try {
        return conventions_from(grid_, origin_, planes_);
    } catch (const std::invalid_argument& e) {
        tools::usage_error(command_, e.what());
    }
}

sheet_options::sheet_options(CLI::App& command) {
    command.add_option("--sheet", sheet_, "the tuning sheet to write the values into")
        ->type_name("SHEET")
        ->required();
    command.add_flag("--dry-run", dry_run_, "print the sheet's new lines and what moves; write nothing");
}

// Reads and packs the sheet anew at each call; nothing is kept between calls.
std::vector<unsigned char> sheet_options::block() const {
    return sheets::read_sheet(sheet_);
}

// Names are put together by the program, not typed by the user, so a miss is a programming error
// and throws logic_error instead of a usage error.
std::size_t field_index(const std::string& name) {
    const auto index = layout::find_field(name);
    if (!index) throw std::logic_error("the block has no field " + name);
    return *index;
}

// Rounds to float32 and copies the bytes, which needs no alignment in the block. Element 5 lies 20
// bytes behind the field's offset. Nothing checks the element against the field's length; the
// caller must stay within it.
void set_float(std::vector<unsigned char>& block, std::size_t field, std::size_t element, double value) {
    const float stored = static_cast<float>(value);
    std::memcpy(block.data() + layout::field_table[field].offset + element * sizeof(float), &stored,
                sizeof stored);
}

// Widening to double is exact, so the result is the stored float32, not the decimal in the sheet:
// 1.6 comes back as about 1.60000002.
double get_float(const std::vector<unsigned char>& block, std::size_t field, std::size_t element) {
    float stored = 0;
    std::memcpy(&stored, block.data() + layout::field_table[field].offset + element * sizeof(float),
                sizeof stored);
    return stored;
}

// Works on two blocks, the sheet's and a calibrated copy, and on the sheet's text. The file is
// replaced in the last step, after the read-back and the property check, so a failure in either
// leaves it untouched.
int sheet_options::write(const std::vector<std::size_t>& fields,
                         const std::function<void(std::vector<unsigned char>& block)>& set) const {
    const std::string text = tools::read_regular_file(sheet_, tools::SHEET_FILE_LIMIT);
    tools::tuning_bytes was{"sheet", "the sheet " + sheet_, nullptr, sheets::read_sheet(sheet_)};
    // Starting from a copy means that whatever set leaves alone compares equal below.
    tools::tuning_bytes now{"calibrated", "the calibrated sheet " + sheet_, nullptr, was.bytes};
    set(now.bytes);
    // The text edit is told just these fields, so fields must name everything that set changes.
    // Reading the edited text back must give the calibrated bytes exactly, which catches a value
    // lost in the printing.
    const std::string edited = set_sheet_fields(text, sheet_, now.bytes, fields);
    if (sheets::read_sheet_text(edited, sheet_) != now.bytes)
        throw std::runtime_error(
            sheet_ + ": the edited sheet does not read back to the calibrated values; nothing written");

    // The findings are collected first so that standard output can be flushed before they go to
    // standard error. The check precedes the dry-run branch, so a dry run also reports broken
    // properties and returns the failing status.
    std::ostringstream findings;
    if (!tools::check_block(now.bytes, now.source, findings)) {
        std::cout.flush();
        std::cerr << findings.str();
        std::cerr << tools::program_name()
                  << ": the calibrated values break properties of the table (element N of a "
                     "mesh plane is node row N / 17, column N % 17); "
                  << sheet_ << " is left as it was\n";
        return tools::EXIT_CHECK_FAILED;
    }
    if (dry_run_) {
        std::cout << "# the lines velsora-calibrate would write into " << sheet_ << "\n";
        for (std::size_t field : fields) std::cout << sheets::field_lines(now.bytes, field);
    }
    const std::vector<tools::cell> cells = tools::differing_cells(was.bytes, now.bytes);
    // A set counts each field once: nine changed coefficients of one matrix print as 9 values of 1
    // field.
    std::set<std::size_t> moved_fields;
    for (const tools::cell& c : cells) moved_fields.insert(c.field);
    std::cout << "# " << sheet_ << (dry_run_ ? " (dry run, nothing written)" : "") << "\n";
    if (cells.empty()) {
        std::cout << "unchanged\n";
    } else {
        std::cout << cells.size() << (cells.size() == 1 ? " value" : " values") << " of "
                  << moved_fields.size() << (moved_fields.size() == 1 ? " field" : " fields") << " moved\n";
        tools::print_cells(std::cout, cells, was, now, "  ");
    }
    // The test is on the text, not on the moved values, so a sheet whose text stays the same is
    // not rewritten.
    if (!dry_run_ && edited != text) tools::write_whole_file(sheet_, edited);
    return tools::EXIT_OK;
}

}  // namespace velsora::calibrate
