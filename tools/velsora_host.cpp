// velsora-host: loads the tuning library with dlopen as the camera stack does,
// calls its five functions on a host record filled with a canary pattern, and
// prints what the host gets.
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "platform/platform_standin.h"
#include "tools/host_log.h"
#include "tools/tool_common.h"
#include "tools/variant_catalog.h"
#include "velsora/velsora.h"

namespace {

using velsora::tools::EXIT_USAGE;
using velsora::tools::fail;
using velsora::tools::json_string;
using velsora::tools::resolve;

constexpr char USAGE[] =
    "usage: velsora-host [--library PATH] [--device NAME] [--bootmode VALUE] [--prop KEY=VALUE]...\n"
    "                    [--json] [--dump FILE] [--log-format FORMAT]\n"
    "\n"
    "Loads the tuning library as the camera stack does, calls get_current_product,\n"
    "get_current_product_name, get_lens_type, get_mfg_bootmode and load_velsora on a\n"
    "host record filled with a canary pattern, and prints what the host gets.\n"
    "\n"
    "  --library PATH    the library to load (default: ../lib/" VELSORA_LIBRARY_NAME
    " beside this program)\n"
    "  --device NAME     sets ro.product.device\n"
    "  --bootmode VALUE  sets ro.bootmode\n"
    "  --prop KEY=VALUE  sets any property (repeatable)\n"
    "  --json            prints one JSON object instead of text\n"
    "  --dump FILE       writes the 38968 copied bytes to FILE\n"
    "  --log-format FORMAT  logcat's format of the log lines: brief (default), threadtime\n"
    "                    or long; brief only in a build without liblog\n";

// What parse leaves for main. An empty dump means no file is written; the property flags have no
// field here because parse applies them at once.
struct options {
    std::string library;
    std::string dump;
    bool json = false;
    velsora::tools::log_format log_format = velsora::tools::log_format::brief;
};

// What run gathers for the two print functions. Only result_at_offset and changed_outside also
// decide the exit status.
struct host_view {
    std::int32_t product = 0;
    std::string name;
    std::int32_t name_length = 0;
    std::int32_t lens_type = 0;
    std::int32_t factory_mode = 0;
    bool result_at_offset = false;
    std::string variant;
    std::size_t changed_outside = 0;
    std::vector<velsora::tools::log_entry> log;
};

// For mistakes in the command line: unlike fail it prints the whole usage text, but it ends with
// the same status.
[[noreturn]] void usage_error(const std::string& message)
{
    std::cerr << "velsora-host: " << message << "\n\n" << USAGE;
    std::exit(EXIT_USAGE);
}

// Sets properties while it reads the flags, so they are in place before main loads the library and
// calls into it.
options parse(int argc, char** argv)
{
    options parsed;
    parsed.library = velsora::tools::library_beside_program();
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        // Takes the next argument and moves i past it, so the loop does not read the value as a
        // flag. Anything is accepted as a value, even text with dashes: "--dump --json" names a
        // file "--json".
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) usage_error(flag + " needs a value");
            return argv[++i];
        };
        if (flag == "--help" || flag == "-h") {
            std::cout << USAGE;
            std::exit(0);
        } else if (flag == "--library") {
            parsed.library = value();
        } else if (flag == "--device") {
            platform_set_property("ro.product.device", value().c_str());
        } else if (flag == "--bootmode") {
            platform_set_property("ro.bootmode", value().c_str());
        } else if (flag == "--prop") {
            const std::string assignment = value();
            if (platform_set_property_assignment(assignment.c_str()) != 0) {
                usage_error("--prop wants KEY=VALUE, got '" + assignment + "'");
            }
        } else if (flag == "--json") {
            parsed.json = true;
        } else if (flag == "--dump") {
            parsed.dump = value();
        } else if (flag == "--log-format") {
            const std::string name = value();
            const auto format = velsora::tools::log_format_named(name);
            if (!format)
                usage_error("--log-format wants " + std::string(velsora::tools::LOG_FORMAT_NAMES) +
                            ", got '" + name + "'");
            parsed.log_format = *format;
        } else {
            usage_error("unknown flag '" + flag + "'");
        }
    }
    return parsed;
}

// The byte depends on its offset, so a block of constant or shifted bytes shows up as a change.
// The product's low byte repeats after 256 offsets, and the shifted term varies it every 512:
// offset 0 gives 0x5A, offset 1 gives 0xCD and offset 512 gives 0x5B. A write that happens to
// store the expected byte goes unnoticed.
unsigned char canary(std::size_t offset) { return static_cast<unsigned char>(0x5A ^ (offset * 151) ^ (offset >> 9)); }

host_view run(void* library, std::vector<unsigned char>& copied)
{
    host_view view;
    // Made before the first library call and read after the last, so all five calls fall within
    // its life.
    const velsora::tools::log_recorder recorder;

    view.product = resolve<get_current_product_fn>(library, "get_current_product")();
    // One byte longer than PRODUCT_NAME_SIZE and zeroed, so the name still ends in a null when the
    // library fills all PRODUCT_NAME_SIZE bytes.
    char name[PRODUCT_NAME_SIZE + 1] = {};
    view.name_length = resolve<get_current_product_name_fn>(library, "get_current_product_name")(name);
    view.name = name;
    view.lens_type = resolve<get_lens_type_fn>(library, "get_lens_type")();
    view.factory_mode = resolve<get_mfg_bootmode_fn>(library, "get_mfg_bootmode")();

    // Room behind the record too, so a write past its end would show.
    constexpr std::size_t record_size = HOST_TUNING_PARAMS_MIN_SIZE + 4096;
    // Elements of 64 bits keep the record aligned for the cast to host_tuning_params. record_size
    // must stay a multiple of 8: the division drops a remainder, and the fill loop would then run
    // past the storage.
    std::vector<std::uint64_t> storage(record_size / 8);
    auto* record = reinterpret_cast<unsigned char*>(storage.data());
    for (std::size_t i = 0; i < record_size; ++i) record[i] = canary(i);
    auto* block = resolve<load_velsora_fn>(library, "load_velsora")(reinterpret_cast<host_tuning_params*>(record));
    view.log = recorder.entries();

    // Only the addresses are compared; the returned pointer is not read through, so a wrong one
    // does no harm here.
    view.result_at_offset = reinterpret_cast<unsigned char*>(block) == record + ZSL_BLOCK_OFFSET;
    for (std::size_t i = 0; i < record_size; ++i) {
        const bool in_block = i >= ZSL_BLOCK_OFFSET && i < HOST_TUNING_PARAMS_MIN_SIZE;
        // The pattern is computed again instead of kept in a second copy. The block is left out
        // because load_velsora is meant to overwrite it; the bytes before it and the spare room
        // behind the record both count.
        if (!in_block && record[i] != canary(i)) ++view.changed_outside;
    }
    // Taken from the record itself and not through the returned pointer. find_variant reads
    // ZSL_BLOCK_SIZE bytes from this copy, so the two bounds must lie at least that far apart. If
    // the library wrote nothing, these bytes are still the canary pattern.
    copied.assign(record + ZSL_BLOCK_OFFSET, record + HOST_TUNING_PARAMS_MIN_SIZE);
    const velsora::tools::catalog_entry* variant = velsora::tools::find_variant(copied.data());
    view.variant = variant == nullptr ? "unknown" : variant->name;
    return view;
}

// Writes one object on a single line. Strings go through json_string, so quotes or control
// characters in a path or log line cannot break the document, and booleans are spelled out because
// the stream would print 1 and 0.
void print_json(const options& opts, const host_view& view)
{
    std::cout << "{\"library\": " << json_string(opts.library) << ", \"product\": " << view.product
              << ", \"product_name\": " << json_string(view.name) << ", \"product_name_length\": " << view.name_length
              << ", \"lens_type\": " << view.lens_type << ", \"factory_mode\": " << view.factory_mode
              << ", \"variant\": " << json_string(view.variant)
              << ", \"result_at_block_offset\": " << (view.result_at_offset ? "true" : "false")
              << ", \"canary_intact\": " << (view.changed_outside == 0 ? "true" : "false")
              << ", \"bytes_changed_outside_block\": " << view.changed_outside << ", \"log\": [";
    for (std::size_t i = 0; i < view.log.size(); ++i) {
        std::cout << (i ? ", " : "") << "{\"priority\": " << view.log[i].priority
                  << ", \"tag\": " << json_string(view.log[i].tag) << ", \"text\": " << json_string(view.log[i].text)
                  << "}";
    }
    std::cout << "]}\n";
}

void print_text(const options& opts, const host_view& view)
{
    std::cout << "library:       " << opts.library << "\n"
              << "product:       " << view.product << (view.product == PRODUCT_NONE ? " (not identified)" : "") << "\n"
              << "product name:  \"" << view.name << "\" (length " << view.name_length << ")\n"
              << "lens type:     " << view.lens_type << "\n"
              << "factory mode:  " << view.factory_mode << "\n"
              << "block copied:  " << view.variant << " variant at record offset " << ZSL_BLOCK_OFFSET
              << (view.result_at_offset ? "" : " (but the result points elsewhere)") << "\n"
              << "canary:        "
              << (view.changed_outside == 0 ? std::string("intact outside the block")
                                            : std::to_string(view.changed_outside) + " bytes changed outside the block")
              << "\n"
              << "log:\n";
    velsora::tools::print_log(std::cout, view.log, opts.log_format);
}

}  // namespace

int main(int argc, char** argv)
{
    velsora::tools::set_program_name("velsora-host");
    const options opts = parse(argc, argv);
    std::ofstream dump;
    if (!opts.dump.empty()) {
        // Opened before the library is loaded, so an unwritable path ends the run early. An
        // existing file is emptied here, even if loading then fails.
        dump.open(opts.dump, std::ios::binary | std::ios::trunc);
        if (!dump) fail("cannot write the dump file '" + opts.dump + "': " + std::strerror(errno));
    }
    void* library = velsora::tools::open_library(opts.library);

    std::vector<unsigned char> copied;
    const host_view view = run(library, copied);
    // The results can be used after this: name and variant are strings of their own, copied is a
    // vector, and the variant was looked up in this program's catalog.
    dlclose(library);

    if (dump.is_open()) {
        dump.write(reinterpret_cast<const char*>(copied.data()), static_cast<std::streamsize>(copied.size()));
        // Closing flushes the buffered bytes, so an error such as a full disk may only appear now;
        // the stream is therefore checked after the close.
        dump.close();
        if (!dump) fail("cannot write the dump file '" + opts.dump + "'");
    }
    if (opts.json) {
        print_json(opts, view);
    } else {
        print_text(opts, view);
    }
    // An unknown variant or an unidentified product is reported but does not change the status;
    // only a stray write or a misplaced result gives 1.
    return view.changed_outside == 0 && view.result_at_offset ? 0 : 1;
}
