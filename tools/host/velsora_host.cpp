// SPDX-License-Identifier: Apache-2.0
// velsora-host: loads the tuning library with dlopen as the camera stack does,
// calls its five functions on a host record filled with a canary pattern, and
// prints what the host gets.
#include <CLI/CLI.hpp>
#include <cstring>
#include <iomanip>
#include <iostream>
#include <string>
#include <vector>

#include "loader/product_table.h"
#include "platform/lens_file.h"
#include "platform/platform_standin.h"
#include "tools/host/host_log.h"
#include "tools/lib/command_line.h"
#include "tools/lib/exit_status.h"
#include "tools/lib/input_file.h"
#include "tools/lib/json_text.h"
#include "tools/lib/output_file.h"
#include "tools/lib/run_tool.h"
#include "tools/lib/tuning_library.h"
#include "tools/lib/variant_catalog.h"
#include "velsora/velsora.h"

namespace {

using velsora::tools::json_string;
using velsora::tools::resolve;
namespace lens_file = velsora::lens_file;

// Reads the command line into one host_line, sets the properties and the lens-info file from it,
// and only then loads the library, so that its functions find the chosen device from the first
// call. run() makes the calls and returns a host_view of plain copies, which stay valid after
// dlclose. show_host() does this once and prints text or JSON; list_products() does it for each
// entry of the product table, with a load of its own. In both, host_record_intact() decides the
// exit status.
constexpr char DESCRIPTION[] =
    "Loads the tuning library as the camera stack does, calls get_current_product,\n"
    "get_current_product_name, get_lens_type, get_mfg_bootmode and load_velsora on a\n"
    "host record filled with a canary pattern, and prints what the host gets.";

constexpr char FOOTER[] =
    "The lens-info file /sys/android_camera/lensinfo is read as this machine has it,\n"
    "unless --lensinfo, --lensinfo-file or --no-lensinfo say what the library finds\n"
    "there.  Exit status 1 when a byte outside the block changed or load_velsora\n"
    "returned another address; bad arguments and every failure to load, read or\n"
    "write end with a message and exit status 2.";

/* The command line of velsora-host: its options and where CLI11 keeps them. */
struct host_line {
    explicit host_line(CLI::App& app);

    CLI::App& app;
    std::string library = velsora::tools::library_beside_program();
    std::string device;
    std::string bootmode;
    std::vector<std::string> props;
    std::string lens_text;
    std::string lens_file;
    bool no_lens = false;
    bool json = false;
    bool list_products = false;
    std::string dump;
    std::string log_format_name;
    // Stays brief unless the check of --log-format stores another format here.
    velsora::tools::log_format log_format = velsora::tools::log_format::brief;
    // Kept because the code asks these options more than their values: whether they were given at
    // all, or which of them a value belongs to.
    CLI::Option* device_option;
    CLI::Option* bootmode_option;
    CLI::Option* prop_option;
    CLI::Option* lens_text_option;
    CLI::Option* lens_file_option;
};

// The options hold references to the members and one check captures this, so the object must stay
// where it is until the command line is parsed.
host_line::host_line(CLI::App& app) : app(app) {
    app.add_option("--library", library,
                   "the library to load (default: " VELSORA_LIBDIR_FROM_BINDIR "/" VELSORA_LIBRARY_NAME
                   " beside this program)")
        ->type_name("PATH");
    device_option = app.add_option("--device", device, "sets ro.product.device")->type_name("NAME");
    bootmode_option = app.add_option("--bootmode", bootmode, "sets ro.bootmode")->type_name("VALUE");
    // A vector option would otherwise take several values after one --prop; with extra arguments
    // off, each value needs its own --prop.
    prop_option = app.add_option("--prop", props, "sets any property (repeatable)")
                      ->type_name("KEY=VALUE")
                      ->allow_extra_args(false);
    lens_text_option = app.add_option("--lensinfo", lens_text,
                                      "the lens-info file holds TEXT as given ($'9535\\n' for a line end)")
                           ->type_name("TEXT");
    lens_file_option =
        app.add_option("--lensinfo-file", lens_file,
                       "the lens-info file holds the bytes of F, a regular file of at most 4096 bytes")
            ->type_name("F");
    CLI::Option* no_lens_option = app.add_flag("--no-lensinfo", no_lens, "there is no lens-info file");
    // excludes() returns the option it is called on, so both calls here apply to --lensinfo. With
    // the next line, each pair of the three options is ruled out, and set_lens_info() has at most
    // one to follow.
    lens_text_option->excludes(lens_file_option)->excludes(no_lens_option);
    lens_file_option->excludes(no_lens_option);
    app.add_flag(
        "--json", json,
        "prints one JSON object instead of text (UTF-8: a byte that is not UTF-8 stands as \\u00XX, its "
        "Latin-1 character)");
    app.add_option("--log-format", log_format_name,
                   "prints the log lines as logcat's formatter does: " +
                       std::string(velsora::tools::LOG_FORMAT_NAMES) + " (default brief)")
        ->type_name("FORMAT")
        ->check([this](const std::string& name) {
            // The check does the conversion as well: it stores the enum value in log_format, and
            // print_text() uses that rather than the name. To CLI11 an empty string means the
            // value passed, any other text is the error message.
            const auto format = velsora::tools::log_format_named(name);
            if (!format)
                return "wants " + std::string(velsora::tools::LOG_FORMAT_NAMES) + ", not '" + name + "'";
            log_format = *format;
            return std::string();
        });
    CLI::Option* dump_option =
        app.add_option("--dump", dump,
                       "writes the copied block, its 38968 bytes, to F (a new file renamed over F; a "
                       "device or a FIFO written as it stands)")
            ->type_name("F");
    // Listing sets ro.product.device anew for each product, which would override --device, and it
    // copies one block per product where --dump takes a single one.
    app.add_flag("--list-products", list_products,
                 "lists the product ids and device names, each with the variant the library copies for it")
        ->excludes(device_option)
        ->excludes(dump_option);
}

// What one run of the library gave. The strings are copies and the returned address is kept only
// as the outcome of its comparison, so nothing here points into the library or the record.
struct host_view {
    std::int32_t product = 0;
    std::string name;
    std::int32_t name_length = 0;
    std::int32_t lens_type = 0;
    std::int32_t factory_mode = 0;
    bool result_at_offset = false;
    std::string variant;
    // Counts bytes on both sides of the block that no longer hold their canary value; 0 means
    // intact.
    std::size_t changed_outside = 0;
    std::vector<velsora::tools::log_entry> log;
};

/* Sets the properties in the order the command line gives them. */
void set_properties(const host_line& line) {
    // The options are told apart by their pointers. With "--device a --prop ro.product.device=b"
    // the property is set to a and then to b.
    for (const auto& [option, value] : velsora::tools::values_in_order(
             line.app, {line.device_option, line.bootmode_option, line.prop_option})) {
        if (option == line.device_option) {
            platform_set_property("ro.product.device", value.c_str());
        } else if (option == line.bootmode_option) {
            platform_set_property("ro.bootmode", value.c_str());
        } else if (platform_set_property_assignment(value.c_str()) != 0) {
            // Reached when the assignment is refused; properties set by earlier options stay set,
            // but no library has been loaded yet.
            velsora::tools::usage_error(line.app, "--prop wants KEY=VALUE, got '" + value + "'");
        }
    }
}

/**
 * struct lens_source - what the library finds at the lens-info path.
 * @kind:     "system" (the file as this machine has it), "given" or "none"
 * @contents: the bytes given, for "given"
 * @from:     the option that gave them
 */
struct lens_source {
    std::string kind = "system";
    std::string contents;
    std::string from;
};

/* A sysfs attribute such as the lens-info file holds at most one page. */
constexpr std::size_t LENS_FILE_LIMIT = 4096;

// Settles what the library will find at the lens-info path, so it has to run before the library is
// asked for the lens type. The returned lens_source serves the reports.
lens_source set_lens_info(const host_line& line) {
    namespace lens_file = velsora::lens_file;
    lens_source lens;
    // count() decides, not the text: an empty TEXT still means a file that exists and holds no
    // bytes, which differs from --no-lensinfo.
    if (line.lens_text_option->count() != 0) {
        lens = {"given", line.lens_text, "--lensinfo"};
    } else if (line.lens_file_option->count() != 0) {
        lens = {"given", velsora::tools::read_regular_file(line.lens_file, LENS_FILE_LIMIT),
                "--lensinfo-file " + line.lens_file};
    } else if (line.no_lens) {
        lens.kind = "none";
    }
    if (lens.kind == "given") {
        lens_file::set_contents(lens.contents);
    } else if (lens.kind == "none") {
        lens_file::remove();
    } else {
        lens_file::use_real_file();
    }
    return lens;
}

// The byte expected at an offset, computed again for the check instead of kept in a second buffer.
// As 151 is odd, any 256 offsets in a row within a 512-byte stretch get 256 different values, and
// the shift alters the pattern from one stretch to the next: offset 0 gives 0x5A, offset 1 gives
// 0xCD, offset 512 gives 0x5B.
unsigned char canary(std::size_t offset) {
    return static_cast<unsigned char>(0x5A ^ (offset * 151) ^ (offset >> 9));
}

// Calls the five functions in a fixed order, load_velsora last, and checks the record afterwards.
// The library must stay open until this returns. The block goes to copied, whose earlier contents
// are replaced.
host_view run(void* library, std::vector<unsigned char>& copied) {
    host_view view;
    // Stands before the first call so that lines logged by any of the five are recorded; lines
    // logged while the library was being opened are not among them.
    const velsora::tools::log_recorder recorder;

    view.product = resolve<get_current_product_fn>(library, "get_current_product")();
    // One byte longer than the name field and zeroed, so a name that fills all PRODUCT_NAME_SIZE
    // bytes still ends in a null byte.
    char name[PRODUCT_NAME_SIZE + 1] = {};
    view.name_length = resolve<get_current_product_name_fn>(library, "get_current_product_name")(name);
    view.name = name;
    view.lens_type = resolve<get_lens_type_fn>(library, "get_lens_type")();
    view.factory_mode = resolve<get_mfg_bootmode_fn>(library, "get_mfg_bootmode")();

    // Room behind the record too, so a write past its end would show.
    constexpr std::size_t record_size = HOST_TUNING_PARAMS_MIN_SIZE + 4096;
    // Elements of 64 bits align the record to 8 bytes, which a byte vector's type would not ask
    // for. The size must be a multiple of 8, or the loop below would write past the storage: 3400
    // + 38968 + 4096 = 46464 bytes are 5808 elements.
    std::vector<std::uint64_t> storage(record_size / 8);
    auto* record = reinterpret_cast<unsigned char*>(storage.data());
    for (std::size_t i = 0; i < record_size; ++i) record[i] = canary(i);
    auto* block =
        resolve<load_velsora_fn>(library, "load_velsora")(reinterpret_cast<host_tuning_params*>(record));
    // Copied now because the recorder ends with this function.
    view.log = recorder.entries();

    // Compares addresses without reading through the result, so a null or foreign pointer is
    // simply reported as false.
    view.result_at_offset = reinterpret_cast<unsigned char*>(block) == record + ZSL_BLOCK_OFFSET;
    // Checks the 3400 bytes before the block and the 4096 behind the record; the block itself is
    // expected to change.
    for (std::size_t i = 0; i < record_size; ++i) {
        const bool in_block = i >= ZSL_BLOCK_OFFSET && i < HOST_TUNING_PARAMS_MIN_SIZE;
        if (!in_block && record[i] != canary(i)) ++view.changed_outside;
    }
    // Taken from the place where the block belongs, not from the returned pointer, so the bytes
    // are shown even when that pointer is wrong.
    copied.assign(record + ZSL_BLOCK_OFFSET, record + HOST_TUNING_PARAMS_MIN_SIZE);
    const velsora::tools::catalog_entry* variant = velsora::tools::find_variant(copied.data());
    // No catalogued variant matches the bytes, for instance when load_velsora wrote nothing and
    // the canary is still there.
    view.variant = variant == nullptr ? "unknown" : variant->name;
    return view;
}

// Writes the object on one line, with every string passed through json_string(). The contents of
// the lens-info file are null unless an option gave them. The log is given as data, so
// --log-format has no effect here.
void print_json(const host_line& line, const lens_source& lens, const host_view& view) {
    std::cout << "{\"library\": " << json_string(line.library) << ", \"product\": " << view.product
              << ", \"product_name\": " << json_string(view.name)
              << ", \"product_name_length\": " << view.name_length
              << ", \"lens_info_file\": " << json_string(lens.kind)
              << ", \"lens_info_contents\": " << (lens.kind == "given" ? json_string(lens.contents) : "null")
              << ", \"lens_type\": " << view.lens_type << ", \"factory_mode\": " << view.factory_mode
              << ", \"variant\": " << json_string(view.variant)
              << ", \"result_at_block_offset\": " << (view.result_at_offset ? "true" : "false")
              << ", \"canary_intact\": " << (view.changed_outside == 0 ? "true" : "false")
              << ", \"bytes_changed_outside_block\": " << view.changed_outside << ", \"log\": [";
    for (std::size_t i = 0; i < view.log.size(); ++i) {
        // The comma goes before each entry but the first, so an empty log leaves a valid empty
        // array.
        std::cout << (i ? ", " : "") << "{\"priority\": " << view.log[i].priority
                  << ", \"tag\": " << json_string(view.log[i].tag)
                  << ", \"text\": " << json_string(view.log[i].text) << "}";
    }
    std::cout << "]}\n";
}

// Quotes given contents as JSON, which makes a line end visible: 9535 with a line end shows as
// "9535\n" (--lensinfo).
std::string lens_text(const lens_source& lens) {
    if (lens.kind == "given") return json_string(lens.contents) + " (" + lens.from + ")";
    if (lens.kind == "none") return "no file (--no-lensinfo)";
    return "the file as this machine has it";
}

void print_text(const host_line& line, const lens_source& lens, const host_view& view) {
    std::cout << "library:       " << line.library << "\n"
              << "product:       " << view.product
              << (view.product == PRODUCT_NONE ? " (not identified)" : "") << "\n"
              << "product name:  \"" << view.name << "\" (length " << view.name_length << ")\n"
              << "lens-info:     " << lens_text(lens) << "\n"
              << "lens type:     " << view.lens_type << "\n"
              << "factory mode:  " << view.factory_mode << "\n"
              << "block copied:  " << view.variant << " variant at record offset " << ZSL_BLOCK_OFFSET
              << (view.result_at_offset ? "" : " (but the result points elsewhere)") << "\n"
              << "canary:        "
              << (view.changed_outside == 0
                      ? std::string("intact outside the block")
                      : std::to_string(view.changed_outside) + " bytes changed outside the block")
              << "\n"
              << "log:\n";
    // Comes last, since the log can run to any number of lines.
    velsora::tools::print_log(std::cout, view.log, line.log_format);
}

// Both conditions are needed: a library can leave the surroundings alone and still return a wrong
// address, or the reverse.
bool host_record_intact(const host_view& view) {
    return view.changed_outside == 0 && view.result_at_offset;
}

/* What the host gets on the device set, with the copied block written to the dump file. */
int show_host(const host_line& line, const lens_source& lens) {
    void* library = velsora::tools::open_library(line.library);
    std::vector<unsigned char> copied;
    const host_view view = run(library, copied);
    // Can come before the printing because view and copied own all their data.
    dlclose(library);

    // Written before the report, so a dump that fails ends the tool with an error and no report on
    // standard output.
    if (!line.dump.empty()) {
        try {
            velsora::tools::write_whole_file(line.dump,
                                             {reinterpret_cast<const char*>(copied.data()), copied.size()});
        } catch (const velsora::tools::file_error& e) {
            // Turned into a tool_error so that the message says which file was meant and keeps the
            // cause.
            throw velsora::tools::tool_error("cannot write the dump file '" + line.dump + "': " + e.reason());
        }
    }
    if (line.json) {
        print_json(line, lens, view);
    } else {
        print_text(line, lens, view);
    }
    return host_record_intact(view) ? velsora::tools::EXIT_OK : velsora::tools::EXIT_CHECK_FAILED;
}

/* Every product of the family by its device name, with the id and variant the library gives it. */
int list_products(const host_line& line) {
    bool intact = true;
    std::cout << (line.json ? "{\"products\": [" : "product  device      variant\n");
    for (const velsora::product_entry& product : velsora::product_table) {
        // Must precede the load: the library identifies the product once per load, so a handle
        // kept open would give the first product for all of them.
        platform_set_property("ro.product.device", product.name);
        void* library = velsora::tools::open_library(line.library);
        std::vector<unsigned char> copied;
        const host_view view = run(library, copied);
        dlclose(library);
        // run() has already been called at this point, so one damaged record fails the exit status
        // but does not cut the list short.
        intact = intact && host_record_intact(view);
        if (line.json) {
            // The loop variable is a reference into the table, so its address tells the first
            // entry, which gets no comma before it.
            std::cout << (&product == velsora::product_table ? "" : ", ") << "{\"product\": " << view.product
                      << ", \"device\": " << json_string(product.name)
                      << ", \"variant\": " << json_string(view.variant) << "}";
        } else {
            // setw holds for one field but left stays in force, so right is set again for the next
            // row's number. Widths 7 and 10 with two spaces between match the heading.
            std::cout << std::setw(7) << view.product << "  " << std::left << std::setw(10) << product.name
                      << std::right << "  " << view.variant << "\n";
        }
    }
    if (line.json) std::cout << "]}\n";
    return intact ? velsora::tools::EXIT_OK : velsora::tools::EXIT_CHECK_FAILED;
}

// The order matters: host_line registers its options before parsing, and properties and lens-info
// are in place before either branch opens the library.
int host_main(int argc, char** argv) {
    CLI::App app{DESCRIPTION, "velsora-host"};
    velsora::tools::set_up_tool(app, "[--device NAME] [OPTION...]");
    app.footer(FOOTER);
    const host_line line(app);
    // A false return ends the run with status 0 before anything is set or loaded.
    if (!velsora::tools::parse_command_line(app, argc, argv))
        return velsora::tools::finish_output(velsora::tools::EXIT_OK);
    set_properties(line);
    const lens_source lens = set_lens_info(line);
    // Both branches return their status through finish_output(), as the early return above does.
    return velsora::tools::finish_output(line.list_products ? list_products(line) : show_host(line, lens));
}

}  // namespace

int main(int argc, char** argv) {
    velsora::tools::set_program_name("velsora-host");
    return velsora::tools::run_tool(host_main, argc, argv);
}
