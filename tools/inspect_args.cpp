/*
 * Takes a command's arguments apart by removing from the vector what has been consumed. Flags may
 * stand anywhere and are taken out first; take_block then looks only at the front, so calling it
 * twice reads two blocks in order. What is left afterwards is for the command to use or refuse.
 */
#include "tools/inspect_args.h"

#include <algorithm>

#include "tools/tool_common.h"

namespace velsora::tools {

void command_error(const inspect_command& command, const std::string& message) {
    fail(std::string(command.name) + ": " + message + " (see velsora-inspect " + command.name + " --help)");
}

bool take_flag(std::vector<std::string>& args, const std::string& flag) {
    const auto found = std::find(args.begin(), args.end(), flag);
    if (found == args.end()) return false;
    // Only the first occurrence goes; a repeated flag stays in the arguments.
    args.erase(found);
    return true;
}

std::string take_value(const inspect_command& command, std::vector<std::string>& args,
                       const std::string& flag) {
    const auto found = std::find(args.begin(), args.end(), flag);
    if (found == args.end()) return {};
    if (found + 1 == args.end()) command_error(command, flag + " needs a value");
    // Copied before the erase, which destroys the string and invalidates the iterator.
    std::string value = *(found + 1);
    args.erase(found, found + 2);
    return value;
}

tuning_bytes take_block(const inspect_command& command, const std::string& library,
                        std::vector<std::string>& args) {
    if (args.empty()) command_error(command, "name a variant (" + variant_names() + ") or --file FILE");
    if (args.front() == "--file") {
        // The flag itself counts as one, so two arguments are needed before args[1] may be read.
        if (args.size() < 2) command_error(command, "--file needs a value");
        const std::string path = args[1];
        args.erase(args.begin(), args.begin() + 2);
        return file_block(path);
    }
    const std::string name = args.front();
    if (name.starts_with("-")) command_error(command, "unknown flag '" + name + "'");
    const catalog_entry* variant = variant_named(name);
    if (variant == nullptr)
        command_error(command, "unknown variant '" + name + "'; the variants are " + variant_names());
    args.erase(args.begin());
    return library_block(library, *variant);
}

void reject_flags(const inspect_command& command, const std::vector<std::string>& args) {
    for (const std::string& arg : args) {
        if (arg.starts_with("-")) command_error(command, "unknown flag '" + arg + "'");
    }
}

}  // namespace velsora::tools
