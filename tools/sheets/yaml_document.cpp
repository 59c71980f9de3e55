// SPDX-License-Identifier: Apache-2.0
#include "tools/sheets/yaml_document.h"

#include <yaml.h>

#include <algorithm>
#include <cstdio>
#include <map>

namespace velsora::sheets {

namespace {

/* Deeper nesting, or more values or text (aliases copy theirs: a few kilobytes
   of aliases of aliases would come to gigabytes), is not a tuning sheet: the
   six sheets of the tree and all their tables hold 18,000 values and 104 kB
   of text, and a value takes about 110 bytes once read. */
constexpr std::size_t MOST_DEPTH = 64;
// Both limits are inclusive: the millionth value is still read, the next one is refused.
constexpr std::size_t MOST_VALUES = 1'000'000;
constexpr std::size_t MOST_TEXT_BYTES = 16 << 20;
/* The files a message names, those that used the most. */
constexpr std::size_t MOST_FILES_NAMED = 8;

/* Whether the indentation of a line, the spaces and dashes in front of its
   first value, holds a tab; `line` counts from 0. */
bool tab_in_indentation(std::string_view text, std::size_t line) {
    std::size_t start = 0;
    for (std::size_t n = 0; n < line && start != std::string_view::npos; ++n) {
        start = text.find('\n', start);
        if (start != std::string_view::npos) ++start;
    }
    if (start == std::string_view::npos) return false;
    const std::string_view rest = text.substr(start);
    const std::string_view indentation = rest.substr(0, rest.find_first_not_of(" \t-"));
    return indentation.find('\t') != std::string_view::npos;
}

/* The parser and its current event, released however the reading ends. */
class event_reader {
public:
    // The text is viewed, not copied, by this class and by libyaml alike, so it must outlive the
    // reader.
    event_reader(std::string_view text, const std::string& file) : text_(text), file_(file) {
        yaml_parser_initialize(&parser_);
        yaml_parser_set_input_string(&parser_, reinterpret_cast<const unsigned char*>(text.data()),
                                     text.size());
    }
    ~event_reader() {
        if (has_event_) yaml_event_delete(&event_);
        yaml_parser_delete(&parser_);
    }
    // A copy would share the parser's buffers, and both destructors would release them.
    event_reader(const event_reader&) = delete;
    event_reader& operator=(const event_reader&) = delete;

    // Steps to the next event. The reference it returns is to the one event slot, which the
    // following call releases and overwrites, so callers copy what they need before they call
    // again.
    const yaml_event_t& next() {
        if (has_event_) yaml_event_delete(&event_);
        // Cleared before parsing, so that a throw from here does not make the destructor release
        // the same event twice.
        has_event_ = false;
        if (!yaml_parser_parse(&parser_, &event_)) {
            // For a fault in the bytes themselves libyaml gives an offset and a value, not a
            // problem mark, so the place is worked out separately.
            if (parser_.error == YAML_READER_ERROR) throw encoding_fault();
            const yaml_mark_t& mark = parser_.problem_mark;
            std::string problem = parser_.problem ? parser_.problem : "not YAML";
            if (parser_.context) problem = std::string(parser_.context) + ", " + problem;
            // The parser's wording for a tab depends on where it trips over it, so the line itself
            // is examined as well as the message.
            if (tab_in_indentation(text_, mark.line) || problem.find("tab character") != std::string::npos)
                problem = "a tab in the indentation: YAML indents with spaces only, use spaces";
            // libyaml counts lines from 0, messages from 1.
            throw sheet_error(file_, mark.line + 1, problem);
        }
        has_event_ = true;
        return event_;
    }
    std::size_t line() const { return event_.start_mark.line + 1; }
    const std::string& file() const { return file_; }

private:
    /* A byte that is not UTF-8 text, or a character that YAML does not take (a NUL, a control
       character), named at its line and column (in characters). */
    sheet_error encoding_fault() const {
        const std::string_view before = text_.substr(0, std::min(parser_.problem_offset, text_.size()));
        const std::size_t newline = before.rfind('\n');
        const std::string_view in_line =
            newline == std::string_view::npos ? before : before.substr(newline + 1);
        // UTF-8 continuation bytes have the form 10xxxxxx; counting the others counts characters.
        // A fault right after "é" (C3 A9) at the start of a line is thus at column 2, not 3.
        const auto starts_character = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; };
        const std::size_t line = std::count(before.begin(), before.end(), '\n') + 1;
        const std::size_t column = std::count_if(in_line.begin(), in_line.end(), starts_character) + 1;
        std::string problem = parser_.problem ? parser_.problem : "not UTF-8 text";
        // The reader's words for a character written in more bytes than it takes.
        if (problem == "invalid length of a UTF-8 sequence") problem = "an overlong UTF-8 sequence";
        char value[24] = "";
        // A negative value means libyaml has none to report. Its messages that end in "octet" are
        // about a single byte, the others about a code point.
        if (parser_.problem_value >= 0)
            std::snprintf(value, sizeof value, problem.ends_with("octet") ? " (byte 0x%02X)" : " (U+%04X)",
                          static_cast<unsigned>(parser_.problem_value));
        return sheet_error(file_, line, column, problem + value);
    }

    yaml_parser_t parser_{};
    yaml_event_t event_{};
    bool has_event_ = false;
    std::string_view text_;
    std::string file_;
};

std::string text_of(const yaml_char_t* text) {
    return text ? reinterpret_cast<const char*>(text) : "";
}

// Builds the tree by recursive descent over the reader's events. Each node is charged to the
// budget before it is filled, and anchored nodes are kept with their expanded size, so that an
// alias can be charged in full before its copy is made.
class tree_builder {
public:
    tree_builder(event_reader& reader, read_budget& budget) : reader_(reader), budget_(budget) {}

    /* The node whose first event is the reader's current one. */
    yaml_node node() {
        const yaml_event_t& event = reader_.next();
        return node_from(event);
    }

private:
    // A finished node with the number of nodes in it, itself included, and the bytes of their
    // scalars.
    struct anchored {
        yaml_node node;
        std::size_t nodes;
        std::size_t text_bytes;
    };

    /* Counts nodes and their text before they are made, aliases expanded. */
    void count(std::size_t nodes, std::size_t text_bytes, std::size_t line) {
        nodes_ += nodes;
        text_bytes_ += text_bytes;
        budget_.spend(reader_.file(), line, nodes, text_bytes);
    }

    yaml_node node_from(const yaml_event_t& event) {
        yaml_node node;
        node.line = reader_.line();
        count(1, 0, node.line);
        // Taken after this node is counted, hence the + 1 where the anchor is stored, but before
        // its text is, so the byte difference needs no such correction.
        const std::size_t first_node = nodes_;
        const std::size_t first_byte = text_bytes_;
        std::string anchor;
        switch (event.type) {
            case YAML_ALIAS_EVENT: {
                const auto found = anchors_.find(text_of(event.data.alias.anchor));
                if (found == anchors_.end())
                    throw sheet_error(reader_.file(), node.line, "an alias of an unknown anchor");
                // Charged before the copy. An alias of a list of three scalars costs 1 for itself
                // and 4 for the list and its items, and anchors that contain aliases carry the
                // expanded sizes on.
                count(found->second.nodes, found->second.text_bytes, node.line);
                return found->second.node;
            }
            case YAML_SCALAR_EVENT:
                // Length and not a terminating NUL bounds the text, here and in the assignment
                // below.
                count(0, event.data.scalar.length, node.line);
                node.tag = text_of(event.data.scalar.tag);
                node.text.assign(reinterpret_cast<const char*>(event.data.scalar.value),
                                 event.data.scalar.length);
                node.plain = event.data.scalar.style == YAML_PLAIN_SCALAR_STYLE;
                anchor = text_of(event.data.scalar.anchor);
                break;
            case YAML_SEQUENCE_START_EVENT:
            case YAML_MAPPING_START_EVENT: {
                const bool sequence = event.type == YAML_SEQUENCE_START_EVENT;
                node.kind = sequence ? yaml_node::node_kind::sequence : yaml_node::node_kind::mapping;
                // Tag, anchor and end type are taken out now, since the loop's first call of
                // next() overwrites `event`.
                node.tag = text_of(sequence ? event.data.sequence_start.tag : event.data.mapping_start.tag);
                anchor =
                    text_of(sequence ? event.data.sequence_start.anchor : event.data.mapping_start.anchor);
                const yaml_event_type_t end = sequence ? YAML_SEQUENCE_END_EVENT : YAML_MAPPING_END_EVENT;
                // Bounds the recursion: 64 open sequences and mappings are accepted, the 65th is
                // refused.
                if (++depth_ > MOST_DEPTH) throw sheet_error(reader_.file(), node.line, "nested too deeply");
                for (;;) {
                    const yaml_event_t& item = reader_.next();
                    // An inner collection consumes its own end event in the recursive call, so an
                    // end seen here belongs to this one. Mapping keys and values arrive
                    // alternately and are stored the same way.
                    if (item.type == end) break;
                    node.items.push_back(node_from(item));
                }
                --depth_;
                break;
            }
            default:
                throw sheet_error(reader_.file(), node.line, "a value expected");
        }
        // Stored only once the node is complete, so an alias inside its own anchor cannot refer to
        // it. For an anchored list of three scalars at the start of a document, nodes_ is 4 and
        // first_node 1, which gives 4. A name anchored again replaces the earlier node for later
        // aliases.
        if (!anchor.empty()) anchors_[anchor] = {node, nodes_ - first_node + 1, text_bytes_ - first_byte};
        return node;
    }

    event_reader& reader_;
    read_budget& budget_;
    std::map<std::string, anchored> anchors_;
    std::size_t depth_ = 0;
    std::size_t nodes_ = 0;
    std::size_t text_bytes_ = 0;
};

}  // namespace

sheet_error::sheet_error(const std::string& file, std::size_t line, const std::string& message)
    : tools::tool_error(file + ":" + std::to_string(line) + ": " + message) {}

sheet_error::sheet_error(const std::string& file, std::size_t line, std::size_t column,
                         const std::string& message)
    : tools::tool_error(file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + message) {}

void read_budget::spend(const std::string& file, std::size_t line, std::size_t values,
                        std::size_t text_bytes) {
    // A file is read at one go, and once: its share is the last one, or a new one.
    if (shares_.empty() || shares_.back().file != file) shares_.push_back({file, 0, 0});
    // The share grows before the limits are checked, so the file that goes past them appears in
    // the message with what it asked for.
    shares_.back().values += values;
    shares_.back().text_bytes += text_bytes;
    values_ += values;
    text_bytes_ += text_bytes;
    if (values_ > MOST_VALUES)
        refuse(file, line, "more values than a sheet reads (" + std::to_string(MOST_VALUES) + ")");
    if (text_bytes_ > MOST_TEXT_BYTES)
        refuse(file, line,
               "more text than a sheet reads (" + std::to_string(MOST_TEXT_BYTES) + " bytes of values)");
}

void read_budget::refuse(const std::string& file, std::size_t line, const std::string& what) const {
    // Sorts a copy, as the shares must stay in reading order for spend() to find the current file
    // last. Values and bytes are simply added to rank the files; equal sums keep reading order.
    std::vector<share> largest = shares_;
    std::stable_sort(largest.begin(), largest.end(), [](const share& a, const share& b) {
        return a.values + a.text_bytes > b.values + b.text_bytes;
    });
    std::string used;
    for (std::size_t i = 0; i < std::min(largest.size(), MOST_FILES_NAMED); ++i) {
        used += (i == 0 ? "" : ", ") + largest[i].file + " (" + std::to_string(largest[i].values) +
                " values, " + std::to_string(largest[i].text_bytes) + " bytes)";
    }
    // With ten files the message lists eight and ends in "and 2 files more".
    if (largest.size() > MOST_FILES_NAMED)
        used += " and " + std::to_string(largest.size() - MOST_FILES_NAMED) + " files more";
    throw sheet_error(file, line,
                      what + " across its bases and tables, aliases expanded; " +
                          std::to_string(shares_.size()) + (shares_.size() == 1 ? " file" : " files") +
                          " used it: " + used);
}

yaml_node parse_yaml(std::string_view text, const std::string& file) {
    read_budget budget;
    return parse_yaml(text, file, budget);
}

yaml_node parse_yaml(std::string_view text, const std::string& file, read_budget& budget) {
    event_reader reader(text, file);
    reader.next();  // the start of the stream
    // An empty text, or one of comments alone, has no document start, so the stream ends at once;
    // otherwise this call consumes the document start and the builder begins at the root's first
    // event.
    if (reader.next().type == YAML_STREAM_END_EVENT) {
        yaml_node empty;
        empty.line = 1;
        return empty;
    }
    tree_builder builder(reader, budget);
    yaml_node root = builder.node();
    // The calls run left to right: the first takes the end of the document, the second must find
    // the end of the stream. A second document fails there, and the error names the line on which
    // it starts.
    if (reader.next().type != YAML_DOCUMENT_END_EVENT || reader.next().type != YAML_STREAM_END_EVENT)
        throw sheet_error(file, reader.line(), "a sheet is one YAML document");
    return root;
}

}  // namespace velsora::sheets
