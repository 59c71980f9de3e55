// SPDX-License-Identifier: Apache-2.0
#include "tools/lib/command_line.h"

#include <iostream>
#include <map>
#include <memory>
#include <sstream>

#include "tools/lib/tool_error.h"

namespace velsora::tools {

namespace {

/* Help as "usage: NAME ARGUMENTS", the summary, the options, the app's own
   and then its parent's, the commands, and the footer; 80 columns wide. */
class tool_help : public CLI::Formatter {
public:
    static constexpr std::size_t NAME_WIDTH = 24;
    static constexpr std::size_t LINE_WIDTH = 80;

    // The same width is used in make_option_desc, which leaves 80 - 24 = 56 characters for a
    // description.
    tool_help() { column_width(NAME_WIDTH); }

    // Keyed by the address of the app, so an app must not move after set_usage. An app without an
    // entry gets a usage line with its name alone.
    std::map<const CLI::App*, std::string> arguments;

    std::string usage_line(const CLI::App* app, const std::string& name) const {
        const auto found = arguments.find(app);
        return "usage: " + name + (found == arguments.end() ? "" : " " + found->second) + "\n";
    }

    std::string make_help(const CLI::App* app, std::string name, CLI::AppFormatMode mode) const override {
        std::string text = usage_line(app, name) + app->get_description() + "\n" + make_positionals(app) +
                           make_groups(app, mode);
        // A command's help also lists its parent's options.
        if (app->get_parent() != nullptr) text += make_groups(app->get_parent(), CLI::AppFormatMode::Sub);
        text += make_subcommands(app, mode);
        text += app->get_footer().empty() ? "" : "\n" + app->get_footer() + "\n";
        // Parts that are empty leave extra newlines behind. Each pass removes one newline from a
        // run of three or more, until no more than one blank line stands between two parts.
        for (std::size_t blank = text.find("\n\n\n"); blank != std::string::npos; blank = text.find("\n\n\n"))
            text.erase(blank, 1);
        return text;
    }

    /* A positional is named by its option text where it has one ("VARIANT NAME..."). */
    std::string make_option_name(const CLI::Option* option, bool is_positional) const override {
        if (is_positional && !option->get_option_text().empty()) return option->get_option_text();
        return CLI::Formatter::make_option_name(option, is_positional);
    }
    /* CLI11 marks an option kept in a list with "..."; the tools say "(repeatable)"
       in the description of an option that may be given again, and only there. */
    std::string make_option_opts(const CLI::Option* option) const override {
        // make_option_name already shows the option text of such a positional, so nothing is added
        // behind it.
        if (option->get_positional() && !option->get_option_text().empty()) return "";
        std::string opts = CLI::Formatter::make_option_opts(option);
        const std::size_t list_mark = opts.find(" ...");
        if (list_mark != std::string::npos) opts.erase(list_mark, 4);
        return opts;
    }

    /* The description wrapped to the right column; CLI11 indents its lines. */
    std::string make_option_desc(const CLI::Option* option) const override {
        std::string wrapped;
        std::size_t line = 0;
        std::istringstream words(option->get_description());
        for (std::string word; words >> word;) {
            // The 1 is the space before the word: after 50 characters a word of 5 still fits into
            // 56, and one of 6 starts a new line. A word that is too long by itself stays whole on
            // its own line, since no break is made while the line is empty.
            if (line != 0 && line + 1 + word.size() > LINE_WIDTH - NAME_WIDTH) {
                wrapped += "\n";
                line = 0;
            } else if (line != 0) {
                wrapped += " ";
                ++line;
            }
            wrapped += word;
            line += word.size();
        }
        return wrapped;
    }
};

std::string path_of(const CLI::App& app) {
    // Recurses up to the root app, so the names come out from the tool down to the command.
    return app.get_parent() ? path_of(*app.get_parent()) + " " + app.get_name() : app.get_name();
}

/* The command the line selected: the deepest one parsed. */
const CLI::App& selected(const CLI::App& app) {
    // Without a filter get_subcommands gives the commands that were parsed; the loop returns at
    // the first one and so serves as a test for none.
    for (const CLI::App* command : app.get_subcommands()) return selected(*command);
    return app;
}

/* The option a message of CLI11 is about: the text before its colon. */
std::string option_named_in(const std::string& message) {
    return message.substr(0, message.find(':'));
}

/* CLI11's message in the tools' words where they are clearer. */
std::string message_of(const CLI::App& app, const CLI::ParseError& error) {
    const std::string what = error.what();
    if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) {
        // The argument true includes the words left over in subcommands, where an unknown word
        // after a command ends up.
        const std::vector<std::string> extra = app.remaining(true);
        if (!extra.empty()) {
            const std::string& word = extra.front();
            if (word.starts_with("-")) return "unknown option '" + word + "'";
            const CLI::App& chosen = selected(app);
            // An empty filter gives all commands the app has, parsed or not. An app with commands
            // takes the stray word for a mistyped command; one without takes it for a surplus
            // argument.
            if (!chosen.get_subcommands({}).empty()) {
                std::string names;
                for (const CLI::App* command : chosen.get_subcommands({}))
                    names += (names.empty() ? "" : ", ") + command->get_name();
                return "unknown command '" + word + "'; the commands are " + names;
            }
            return "unexpected argument '" + word + "'";
        }
    }
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr && what.ends_with(" missing"))
        return option_named_in(what) + " needs a value";
    return what;
}

}  // namespace

void set_up_tool(CLI::App& app, const std::string& arguments) {
    // Must come before set_usage, which needs this formatter, and before commands are added, since
    // CLI11 hands the formatter and the option defaults to a command when it is created. All of
    // them then share one tool_help and its map of arguments.
    app.formatter(std::make_shared<tool_help>());
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    app.set_version_flag("--version", app.get_name() + " " VELSORA_VERSION, "the tool's name and version");
    set_usage(app, arguments);
}

void set_usage(CLI::App& app, const std::string& arguments) {
    std::dynamic_pointer_cast<tool_help>(app.get_formatter())->arguments[&app] = arguments;
}

void usage_error(const CLI::App& app, const std::string& message) {
    // The cast gives null for an app with another formatter, and the usage line then points to
    // --help instead.
    const auto help = std::dynamic_pointer_cast<tool_help>(app.get_formatter());
    const std::string path = path_of(app);
    throw bad_usage(path, message, help ? help->usage_line(&app, path) : "usage: " + path + " --help\n");
}

std::string help_text(const CLI::App& app) {
    return app.get_formatter()->make_help(&app, path_of(app), CLI::AppFormatMode::Normal);
}

bool parse_command_line(CLI::App& app, int argc, char** argv) {
    try {
        // Help and version requests also arrive as exceptions derived from ParseError, so their
        // handlers stand before the general one; otherwise they would end as usage errors.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << help_text(selected(app));
        return false;
    } catch (const CLI::CallForVersion& version) {
        std::cout << version.what() << "\n";
        return false;
    } catch (const CLI::ParseError& error) {
        usage_error(selected(app), message_of(app, error));
    }
    return true;
}

std::vector<std::pair<const CLI::Option*, std::string>> values_in_order(
    const CLI::App& app, std::initializer_list<const CLI::Option*> options) {
    // Counts how many values of each option have been handed out, so that its next appearance in
    // parse_order gets its next result. "--a 1 --b 2 --a 3" gives a 1, b 2, a 3.
    std::map<const CLI::Option*, std::size_t> taken;
    std::vector<std::pair<const CLI::Option*, std::string>> values;
    for (const CLI::Option* given : app.parse_order()) {
        for (const CLI::Option* option : options) {
            if (option != given) continue;
            std::size_t& next = taken[option];
            // The bound keeps the index inside the results if an option appears in parse_order
            // more often than it has values.
            if (next < option->results().size()) values.emplace_back(option, option->results()[next++]);
        }
    }
    return values;
}

}  // namespace velsora::tools
