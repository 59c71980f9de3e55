// SPDX-License-Identifier: Apache-2.0
// A YAML document as a tree of nodes with their lines and tags, read with
// libyaml (the C library that python3-yaml's fast loader is built on too).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "tools/lib/tool_error.h"

namespace velsora::sheets {

/**
 * struct yaml_node - one node of a document.
 * @kind:  a scalar, a sequence, or a mapping
 * @tag:   its tag as written ("!bits"), or empty
 * @text:  a scalar's text
 * @plain: a scalar written without quotes
 * @items: a sequence's items; a mapping's keys and values, one after the other
 * @line:  the line it starts on, from 1
 */
struct yaml_node {
    enum class node_kind { scalar, sequence, mapping };

    node_kind kind = node_kind::scalar;
    std::string tag;
    std::string text;
    bool plain = true;
    std::vector<yaml_node> items;
    std::size_t line = 0;

    bool is_scalar() const { return kind == node_kind::scalar; }
    bool is_sequence() const { return kind == node_kind::sequence; }
    bool is_mapping() const { return kind == node_kind::mapping; }
};

/* A fault of a sheet or table file, a tool_error whose what() is "file:line: message", or
   "file:line:column: message". */
class sheet_error : public tools::tool_error {
public:
    sheet_error(const std::string& file, std::size_t line, const std::string& message);
    sheet_error(const std::string& file, std::size_t line, std::size_t column, const std::string& message);
};

/*
 * What the reading of one sheet may take, across every file it reaches (the
 * sheet, its bases, their tables): values and bytes of text, aliases expanded.
 * Each file's share is kept for the message of the file that goes past it.
 */
class read_budget {
public:
    /* Spends a file's values and text; past the budget a sheet_error at the file's line names the limit
       and the files that used it. */
    void spend(const std::string& file, std::size_t line, std::size_t values, std::size_t text_bytes);

private:
    struct share {
        std::string file;
        std::size_t values;
        std::size_t text_bytes;
    };
    [[noreturn]] void refuse(const std::string& file, std::size_t line, const std::string& what) const;

    std::vector<share> shares_;
    std::size_t values_ = 0;
    std::size_t text_bytes_ = 0;
};

/* The one document of the text, spending from the budget; an empty text is an empty plain scalar.
   Throws sheet_error. */
yaml_node parse_yaml(std::string_view text, const std::string& file, read_budget& budget);
/* The same for a text read alone, with a budget of its own. */
yaml_node parse_yaml(std::string_view text, const std::string& file);

}  // namespace velsora::sheets
