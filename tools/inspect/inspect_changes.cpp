// SPDX-License-Identifier: Apache-2.0
// velsora-inspect changes: what the tuning sheets of the tree move against the
// approved tuning, variant by variant and value by value, and with --approve
// the sheets' blocks written as the new approved tuning.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <system_error>

#include "tools/inspect/inspect_command.h"
#include "tools/lib/approved_tuning.h"
#include "tools/lib/command_line.h"
#include "tools/lib/input_file.h"
#include "tools/lib/output_file.h"
#include "tools/lib/property_check.h"
#include "tools/lib/tool_error.h"
#include "tools/lib/variant_relations.h"
#include "tools/sheets/sheet_reader.h"
#include "tools/sheets/variant_folder.h"

namespace velsora::tools {

namespace {

namespace fs = std::filesystem;

constexpr char CHANGES_DETAILS[] =
    "Reads the block of every variant from its tuning sheet, tuning/sheets/VARIANT.yaml\n"
    "(the variants are the sheets of that folder; no build needed), and compares it\n"
    "with the approved one, tuning/approved/VARIANT.txt: which variants moved and,\n"
    "value by value, the approved value and the sheets' one, and each fact of the\n"
    "approved tuning (check --facts) that the sheets' block departs from where the\n"
    "approved one held it, or holds again; an approved text whose sheet is gone;\n"
    "then the lines of tuning/approved/relations.txt that move.\n"
    "Exit status 0 when nothing moved, 1 otherwise.  With --approve, the same is\n"
    "printed and the sheets' blocks and relations are written as the approved\n"
    "tuning, the departed facts accepted into the approved texts and the texts of\n"
    "variants without a sheet removed (build target approve-tuning), unless a block\n"
    "breaks a property of the table (velsora-inspect check): then its findings are\n"
    "printed and nothing is written.\n"
    "\n"
    "examples:\n"
    "  velsora-inspect changes\n"
    "  velsora-inspect changes --tree ../velsora --approve";

/* The current folder, or the nearest folder above it, that holds tuning/sheets. */
fs::path tree_around_here() {
    std::error_code error;
    for (fs::path folder = fs::current_path(error); !folder.empty(); folder = folder.parent_path()) {
        if (fs::is_directory(folder / "tuning" / "sheets", error)) return folder;
        if (folder == folder.parent_path()) break;
    }
    throw tool_error("no tuning/sheets in the current folder or above it; --tree names the source tree");
}

struct changes_line {
    std::string tree;
    bool approve = false;
};

struct variant_state {
    std::string name;
    tuning_bytes now;                         // from the sheets
    std::optional<tuning_bytes> was;          // approved; none before the first approval
    std::string was_text;                     // the approved text as kept
    std::vector<bool> known;                  // the bytes the approved text gives a value to
    std::vector<std::string> layout_changes;  // where the approved text is of an older layout
};

/* The variants' blocks from the sheets, and the approved ones; a variant without an approved text is new. */
std::vector<variant_state> read_states(const fs::path& tree) {
    std::vector<variant_state> states;
    for (const sheets::folder_variant& variant : sheets::folder_variants(tree / "tuning" / "sheets")) {
        const fs::path approved = approved_block_path(tree, variant.name);
        variant_state state;
        state.name = variant.name;
        state.now = {"sheets", "the sheet " + variant.sheet.string(), nullptr, {}};
        state.now.bytes = sheets::read_sheet(variant.sheet);
        std::error_code error;
        if (!fs::exists(approved, error)) {
            states.push_back(std::move(state));
            continue;
        }
        state.was_text = read_text_file(approved);
        approved_reading read = read_approved_by_name(state.was_text, approved.string());
        state.was = tuning_bytes{"approved", approved.string(), nullptr, std::move(read.bytes)};
        state.known = std::move(read.known);
        state.layout_changes = std::move(read.layout_changes);
        states.push_back(std::move(state));
    }
    return states;
}

/* The approved texts of variants that have no sheet any more, by name. */
std::vector<std::string> approved_without_sheet(const fs::path& tree,
                                                const std::vector<variant_state>& states) {
    const fs::path relations = approved_relations_path(tree);
    std::vector<std::string> orphans;
    std::error_code error;
    for (fs::directory_iterator it(tree / APPROVED_FOLDER, error), end; !error && it != end;
         it.increment(error)) {
        const fs::path& path = it->path();
        if (path.extension() != ".txt" || path.filename() == relations.filename()) continue;
        const std::string name = path.stem().string();
        const bool has_sheet =
            std::any_of(states.begin(), states.end(), [&](const variant_state& s) { return s.name == name; });
        if (!has_sheet) orphans.push_back(name);
    }
    std::sort(orphans.begin(), orphans.end());
    return orphans;
}

/* The relations of the sheets' blocks. */
std::string relations_of(const std::vector<variant_state>& states) {
    std::vector<named_block> blocks;
    for (const variant_state& s : states) blocks.push_back({s.name, s.now.bytes});
    return relations_text(blocks);
}

/* The facts of the approved tuning that the sheets' block departs from and the approved one did not, and
   those the approved one departed from that the sheets' block holds again. */
bool print_departures(std::ostream& out, const variant_state& s) {
    const std::vector<std::string> now = departed_facts(s.now.bytes);
    const std::vector<std::string> was = approved_departures(s.was_text);
    bool departs = false;
    for (const std::string& fact : now) {
        if (std::find(was.begin(), was.end(), fact) != was.end()) continue;
        out << "  departs from the fact " << departure_line(s.now.bytes, fact) << "\n";
        departs = true;
    }
    for (const std::string& fact : was) {
        if (std::find(now.begin(), now.end(), fact) == now.end())
            out << "  holds the fact " << fact << " again\n";
    }
    return departs;
}

/* Cells of a pair a relation line names at most; the rest it counts. */
constexpr std::size_t RELATION_CELLS = 4;

/* Cell by cell, where two approved variants held equal values and their sheets' blocks differ, or the other
   way: a line a pair, its first cells named. */
std::string moved_relations(const std::vector<variant_state>& states) {
    std::string lines;
    for (std::size_t b = 0; b < states.size(); ++b) {
        for (std::size_t a = 0; a < b; ++a) {
            if (!states[a].was || !states[b].was || !states[a].layout_changes.empty() ||
                !states[b].layout_changes.empty())
                continue;
            std::vector<std::string> moved;
            const std::vector<cell> was = differing_cells(states[a].was->bytes, states[b].was->bytes);
            const std::vector<cell> now = differing_cells(states[a].now.bytes, states[b].now.bytes);
            const auto by_offset = [](const cell& x, const cell& y) { return x.offset() < y.offset(); };
            std::vector<cell> same_now;
            std::set_difference(was.begin(), was.end(), now.begin(), now.end(), std::back_inserter(same_now),
                                by_offset);
            std::vector<cell> differing_now;
            std::set_difference(now.begin(), now.end(), was.begin(), was.end(),
                                std::back_inserter(differing_now), by_offset);
            if (same_now.empty() && differing_now.empty()) continue;
            const std::string pair = "  " + std::string(states[a].name) + " / " + std::string(states[b].name);
            for (const auto& [cells, how] :
                 {std::pair{&differing_now, " now differ: "}, std::pair{&same_now, " now the same: "}}) {
                if (cells->empty()) continue;
                std::string names;
                for (std::size_t i = 0; i < cells->size() && i < RELATION_CELLS; ++i)
                    names += (i == 0 ? "" : ", ") + (*cells)[i].name();
                if (cells->size() > RELATION_CELLS)
                    names += " and " + std::to_string(cells->size() - RELATION_CELLS) + " more";
                lines += pair + how + names + "\n";
            }
        }
    }
    return lines;
}

/* Prints what moved; whether anything did. */
bool print_changes(std::ostream& out, const fs::path& tree, const std::vector<variant_state>& states,
                   const std::vector<std::string>& orphans, bool relations_text_moves) {
    out << "# the tuning sheets of " << tree.string() << " against " << (tree / APPROVED_FOLDER).string()
        << "\n";
    std::string unchanged;
    std::size_t moved = 0;
    bool departs = false;
    // An approved text of an older layout: its fields that changed, once for the texts that share them.
    std::vector<std::string> layout_shown;
    for (const variant_state& s : states) {
        if (s.layout_changes.empty() || s.layout_changes == layout_shown) continue;
        out << "layout: the approved text of " << s.name
            << " is of an older layout; approve-tuning writes it in today's:\n";
        for (const std::string& change : s.layout_changes) out << "  " << change << "\n";
        layout_shown = s.layout_changes;
    }
    for (const variant_state& s : states) {
        if (!s.was) {
            out << s.name << ": not approved yet\n";
            departs = print_departures(out, s) || departs;
            ++moved;
            continue;
        }
        std::vector<cell> cells = differing_cells(s.was->bytes, s.now.bytes);
        // A cell the approved text has no value for is new in the layout, and named above.
        std::erase_if(cells, [&](const cell& c) { return !s.known[c.offset()]; });
        if (cells.empty()) {
            unchanged += (unchanged.empty() ? "" : ", ") + s.name;
            continue;
        }
        std::set<std::size_t> fields;
        for (const cell& c : cells) fields.insert(c.field);
        out << s.name << ": " << cells.size() << (cells.size() == 1 ? " value" : " values") << " of "
            << fields.size() << (fields.size() == 1 ? " field" : " fields") << " moved\n";
        print_cells(out, cells, *s.was, s.now, "  ");
        departs = print_departures(out, s) || departs;
        ++moved;
    }
    if (!unchanged.empty()) out << unchanged << ": unchanged\n";
    for (const std::string& name : orphans)
        out << name << ": approved but has no sheet; approve-tuning drops it\n";

    const std::string relation_moves = moved_relations(states);
    if (!relation_moves.empty()) {
        out << "relations (cells now the same in two variants, or now differing):\n" << relation_moves;
    } else if (relations_text_moves) {
        // Nothing moved, and the text differs all the same: an older layout, or an edit by hand.
        out << "relations: " << RELATIONS_FILE << " is not as approve-tuning writes it, which rewrites it\n";
    } else {
        out << "relations: unchanged\n";
    }
    out << "# " << moved << " of " << states.size() << " variants moved\n";
    if (departs)
        out << "# a departed fact is no fault: approve-tuning accepts it (velsora-inspect check --facts)\n";
    return moved != 0 || !orphans.empty() || !relation_moves.empty() || relations_text_moves ||
           !layout_shown.empty();
}

/* Ends the tool, approving nothing, when a sheets' block breaks a property of the table. */
void refuse_broken_properties(const fs::path& tree, const std::vector<variant_state>& states) {
    std::string findings;
    std::string broken;
    for (const variant_state& s : states) {
        std::ostringstream found;
        if (check_block(s.now.bytes, s.now.source, found)) continue;
        findings += found.str();
        broken += (broken.empty() ? "" : ", ") + s.name;
    }
    if (broken.empty()) return;
    std::cout.flush();
    std::cerr << findings;
    throw tool_error("the sheets of " + broken + " break properties of the table; nothing in " +
                     (tree / APPROVED_FOLDER).string() + " is approved");
}

/* Through the tools' one writer: a failure names its cause, and a signal leaves no part-written file. */
void write_text(const fs::path& path, const std::string& text) {
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    write_whole_file(path.string(), text);
}

int run_changes(const changes_line& line) {
    const fs::path tree = line.tree.empty() ? tree_around_here() : fs::path(line.tree);
    const std::vector<variant_state> states = read_states(tree);
    const fs::path relations_path = approved_relations_path(tree);
    std::optional<std::string> approved_relations;
    std::error_code error;
    if (!line.approve || fs::exists(relations_path, error)) {
        approved_relations = read_text_file(relations_path);
    }
    const std::string relations = relations_of(states);
    const std::vector<std::string> orphans = approved_without_sheet(tree, states);
    const bool moved = print_changes(std::cout, tree, states, orphans, approved_relations != relations);
    if (!line.approve) return moved ? 1 : 0;
    refuse_broken_properties(tree, states);
    for (const variant_state& s : states) {
        const std::string text = approved_text(s.now.bytes, s.name);
        if (text != s.was_text) write_text(approved_block_path(tree, s.name), text);
    }
    for (const std::string& name : orphans) {
        std::error_code removed;
        fs::remove(approved_block_path(tree, name), removed);
        if (removed)
            throw file_error("remove", approved_block_path(tree, name).string(), removed.message(),
                             removed.value());
    }
    if (approved_relations != relations) write_text(relations_path, relations);
    std::cout << "# approved: " << (tree / APPROVED_FOLDER).string() << (moved ? " rewritten" : " as it was")
              << "\n";
    return 0;
}

command_runner declare_changes(CLI::App& command) {
    command.footer(CHANGES_DETAILS);
    // CLI11 keeps references to these fields and fills them at the parse, after this function has
    // returned. Shared ownership, held by the returned runner, keeps them alive until the command
    // runs.
    auto line = std::make_shared<changes_line>();
    command
        .add_option(
            "--tree", line->tree,
            "the source tree (default: the current folder or the nearest above it with tuning/sheets)")
        ->type_name("DIR");
    command.add_flag("--approve", line->approve, "then write the sheets' blocks as the approved tuning");
    return [line](const std::string&) { return run_changes(*line); };
}

}  // namespace

const inspect_command changes_command{"changes", "what the tuning sheets move against the approved tuning",
                                      "[--tree DIR] [--approve]", &declare_changes};

}  // namespace velsora::tools
