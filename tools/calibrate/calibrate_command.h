// SPDX-License-Identifier: Apache-2.0
// The commands of velsora-calibrate, and what they share: the options that
// say how to read a capture, where the mesh nodes stand, and the writing of a
// calibration into a tuning sheet (checked, its changes printed, or with
// --dry-run only shown).
#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tools/calibrate/mesh_grid.h"
#include "tools/calibrate/raw_capture.h"

namespace velsora::calibrate {

/* Runs a command once its line is parsed; returns the exit status. */
using command_runner = std::function<int()>;

/**
 * struct calibrate_command - one command of velsora-calibrate.
 * @name:    the word that selects it
 * @summary: its line in the list of commands, and the first line of its help
 * @usage:   its arguments behind "velsora-calibrate NAME" in its usage line
 * @declare: declares its options on its subcommand; returns what runs it
 */
struct calibrate_command {
    const char* name;
    const char* summary;
    const char* usage;
    command_runner (*declare)(CLI::App& command);
};

extern const calibrate_command shading_command;
extern const calibrate_command white_command;
extern const calibrate_command colour_command;
extern const calibrate_command synth_command;

/* How a command reads its captures: a DNG, or with --raw a plain dump of the layout the options give. */
class capture_options {
public:
    explicit capture_options(CLI::App& command);
    /* The capture of the file; a bad layout ends the command with a usage error. */
    raw_capture read(const std::string& path) const;

private:
    CLI::App& command_;
    std::string size_;
    std::string bayer_ = "RGGB";
    unsigned bits_ = 10;
    std::string packing_ = "u16le";
    double black_ = 0;
    double white_ = 0;
};

/* --grid, --origin and --planes. */
class mesh_options {
public:
    explicit mesh_options(CLI::App& command);
    mesh_conventions conventions() const;

private:
    CLI::App& command_;
    std::string grid_ = "vertices";
    std::string origin_ = "top-left";
    std::string planes_ = "R,Gr,Gb,B";
};

/* The sheet a calibration writes into: --sheet, --dry-run. */
class sheet_options {
public:
    explicit sheet_options(CLI::App& command);
    const std::string& sheet() const { return sheet_; }

    /* The block the sheet packs to. */
    std::vector<unsigned char> block() const;
    /* Sets the fields (indices of the field table) through `set` on the sheet's block and writes them into
       the sheet: refused with exit status 1, nothing written, when the block then breaks a property; with
       --dry-run the sheet's new lines are printed and nothing is written.  Prints what moved; returns the
       exit status. */
    int write(const std::vector<std::size_t>& fields,
              const std::function<void(std::vector<unsigned char>& block)>& set) const;

private:
    std::string sheet_;
    bool dry_run_ = false;
};

/* The field table's index of a field named in full. */
std::size_t field_index(const std::string& name);

/* Stores a float32 into the block at the element of the field. */
void set_float(std::vector<unsigned char>& block, std::size_t field, std::size_t element, double value);
/* Reads one. */
double get_float(const std::vector<unsigned char>& block, std::size_t field, std::size_t element);

}  // namespace velsora::calibrate
