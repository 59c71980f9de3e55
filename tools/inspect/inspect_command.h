// SPDX-License-Identifier: Apache-2.0
// The commands of velsora-inspect: each declares its options on a CLI11
// subcommand and renders what it shows from blocks (bytes) to a stream, so
// the renderers run alike from the command line and from the fuzz target.
#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "tools/inspect/block_source.h"
#include "tools/lib/field_names.h"
#include "tools/lib/field_values.h"

namespace velsora::tools {

/* Runs a command once its line is parsed, with the library to read variants
   from; returns the exit status. */
using command_runner = std::function<int(const std::string& library)>;

/**
 * struct inspect_command - one command of velsora-inspect.
 * @name:    the word that selects it
 * @summary: its line in the list of commands, and the first line of its help
 * @usage:   its arguments behind "velsora-inspect NAME" in its usage line
 * @declare: declares its options and words on its subcommand (and the rest of
 *           its help, as the footer); returns what runs it
 */
struct inspect_command {
    const char* name;
    const char* summary;
    const char* usage;
    command_runner (*declare)(CLI::App& command);
};

extern const inspect_command show_command;
extern const inspect_command diff_command;
extern const inspect_command identify_command;
extern const inspect_command json_command;
extern const inspect_command report_command;
extern const inspect_command check_command;
extern const inspect_command sheet_command;
extern const inspect_command pack_command;
extern const inspect_command variants_command;
extern const inspect_command changes_command;

/**
 * class block_arguments - the blocks a command reads, each a variant named
 * by one of the command's words or --file F, taken in the order given; the
 * words behind the variants' names are the command's own.
 */
class block_arguments {
public:
    /* Declares --file and the words on the command, which reads `count` blocks;
       `words` names them in its help. */
    block_arguments(CLI::App& command, std::size_t count, const std::string& words, const std::string& help);

    /* After the parse: the blocks in the order given, variants read from the
       library, and the words left; a block missing, unknown or too many ends
       the command with a usage error. */
    std::vector<tuning_bytes> read(const std::string& library);
    /* Whether the line names any block, a variant or --file. */
    bool given() const { return !files_.empty() || !words_.empty(); }
    /* The words behind the variants' names, once read. */
    const std::vector<std::string>& rest() const { return rest_; }

private:
    CLI::App& command_;
    std::size_t count_;
    std::vector<std::string> files_;
    std::vector<std::string> words_;
    std::vector<std::string> rest_;
    CLI::Option* files_option_;
    CLI::Option* words_option_;
};

/* Ends the command with a usage error when words are left behind its blocks. */
void expect_no_words(const CLI::App& command, const block_arguments& blocks);

// What the commands show, each from blocks already read.

/* show: the selected fields and parts of them, by section. */
void show_fields(std::ostream& out, const tuning_bytes& block, const std::vector<field_selection>& chosen);
/* diff: every cell where the blocks differ, or with `summary` their count per
   section; EXIT_OK when they are equal, EXIT_CHECK_FAILED otherwise. */
int diff_blocks(std::ostream& out, const tuning_bytes& a, const tuning_bytes& b, bool summary);
/* Each cell, one a line behind the indent: its name, block offset, type and the value in each block. */
void print_cells(std::ostream& out, std::span<const cell> cells, const tuning_bytes& a, const tuning_bytes& b,
                 const std::string& indent = "");
/* identify: which of the variants the capture is, or the nearest and how it
   differs from it (the first fields, or with `all` every one); EXIT_OK for a
   variant, EXIT_CHECK_FAILED otherwise. */
int identify_block(std::ostream& out, const tuning_bytes& capture, std::span<const tuning_bytes> variants,
                   bool all);
/* json: every field of the block as one document. */
void write_json(std::ostream& out, const tuning_bytes& block);
/* The same document with only the fields given (indices of the field table, in block order). */
void write_json(std::ostream& out, const tuning_bytes& block, std::span<const std::size_t> fields);
/* variants: name, product and a device of each variant, as lines or as a JSON array. */
void list_variants(std::ostream& out, bool json);
/* sheet: the block as a tuning sheet; with a base, only the fields that differ from it. */
void write_sheet(std::ostream& out, const tuning_bytes& block, const tuning_bytes* base);

}  // namespace velsora::tools
