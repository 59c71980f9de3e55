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

/* A fault of a sheet or table file, a tool_error whose what() is "file:line: message". */
class sheet_error : public tools::tool_error {
public:
    sheet_error(const std::string& file, std::size_t line, const std::string& message);
};

/* The one document of the text; an empty text is an empty plain scalar. Throws sheet_error. */
yaml_node parse_yaml(std::string_view text, const std::string& file);

}  // namespace velsora::sheets
