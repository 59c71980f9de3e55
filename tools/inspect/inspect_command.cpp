// SPDX-License-Identifier: Apache-2.0
#include "tools/inspect/inspect_command.h"

#include "tools/lib/command_line.h"

namespace velsora::tools {

// Collects the blocks a command works on from two sources, --file values and plain words, and
// returns them in command-line order. The constructor registers both options, read checks the
// counts and loads the blocks after the parse, and expect_no_words rejects what read left over, so
// it must come after read.
block_arguments::block_arguments(CLI::App& command, std::size_t count, const std::string& words,
                                 const std::string& help)
    : command_(command), count_(count) {
    // Without allow_extra_args(false) a vector option would go on taking values, and in "--file
    // before.bin dask" the word dask would be swallowed as a second file.
    files_option_ = command
                        .add_option("--file", files_,
                                    std::string("a file of one block (38968 bytes) or of a whole host "
                                                "record (42368), instead of a variant") +
                                        (count > 1 ? " (repeatable, once a block)" : ""))
                        ->type_name("F")
                        ->allow_extra_args(false);
    words_option_ = command.add_option("words", words_, help)->option_text(words);
}

std::vector<tuning_bytes> block_arguments::read(const std::string& library) {
    const std::string blocks = count_ == 1 ? "one block" : std::to_string(count_) + " blocks";
    // Must precede the subtraction below: the counts are unsigned, so 2 - 3 would wrap to a huge
    // number.
    if (files_.size() > count_) {
        usage_error(command_, "--file is given " + std::to_string(files_.size()) + " times; " +
                                  command_.get_name() + " reads " + blocks);
    }
    const std::size_t variants = count_ - files_.size();
    // Checked before the loop so that the loop is sure to find enough words; it makes the result
    // hold exactly count_ blocks, which callers index without a test.
    if (words_.size() < variants)
        usage_error(command_, "name a variant (" + variant_names() + ") or --file F");

    std::vector<tuning_bytes> read;
    std::size_t named = 0;
    // files_ and words_ each lose their order relative to the other, so the values are walked as
    // typed: "fenwo --file capture.bin" makes fenwo block A, and the reverse makes it B.
    for (const auto& [option, value] : values_in_order(command_, {files_option_, words_option_})) {
        if (option == files_option_) {
            read.push_back(file_block(value));
        } else if (named < variants) {
            // Only the first `variants` words are looked up as names. With a count of 2 and one
            // --file, the first word is a variant and a second one goes to rest_.
            const catalog_entry* variant = variant_named(value);
            if (variant == nullptr)
                usage_error(command_, "unknown variant '" + value + "'; the variants are " + variant_names());
            read.push_back(library_block(library, *variant));
            ++named;
        } else {
            rest_.push_back(value);
        }
    }
    return read;
}

void expect_no_words(const CLI::App& command, const block_arguments& blocks) {
    if (!blocks.rest().empty()) usage_error(command, "unexpected argument '" + blocks.rest().front() + "'");
}

}  // namespace velsora::tools
