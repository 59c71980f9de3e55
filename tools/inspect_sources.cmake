# What the tools are made of, for the tools themselves and for the fuzz target
# that reads arbitrary blocks through velsora-inspect's commands.

# CLI11 is header-only.  The cross compiler gets a directory of its headers
# alone, never the rest of this machine's /usr/include.
find_path(VELSORA_CLI11_INCLUDE_DIR CLI/CLI.hpp NO_CMAKE_FIND_ROOT_PATH REQUIRED)
if(NOT TARGET velsora_cli11)
    file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/cli11)
    file(CREATE_LINK ${VELSORA_CLI11_INCLUDE_DIR}/CLI ${CMAKE_BINARY_DIR}/cli11/CLI SYMBOLIC)
    add_library(velsora_cli11 INTERFACE)
    target_include_directories(velsora_cli11 SYSTEM INTERFACE ${CMAKE_BINARY_DIR}/cli11)
endif()

# Loading the library, the compiled-in variants, JSON strings, command lines.
set(VELSORA_TOOL_COMMON_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/command_line.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tool_common.cpp
    ${CMAKE_CURRENT_LIST_DIR}/variant_catalog.cpp
)

# velsora-inspect's commands that render blocks, and what they read them with.
set(VELSORA_INSPECT_COMMAND_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/block_source.cpp
    ${CMAKE_CURRENT_LIST_DIR}/inspect_check.cpp
    ${CMAKE_CURRENT_LIST_DIR}/field_names.cpp
    ${CMAKE_CURRENT_LIST_DIR}/field_values.cpp
    ${CMAKE_CURRENT_LIST_DIR}/inspect_command.cpp
    ${CMAKE_CURRENT_LIST_DIR}/inspect_diff.cpp
    ${CMAKE_CURRENT_LIST_DIR}/inspect_json.cpp
    ${CMAKE_CURRENT_LIST_DIR}/inspect_sheet.cpp
    ${CMAKE_CURRENT_LIST_DIR}/inspect_show.cpp
)

# The tuning sheets both ways (they need libyaml: yaml-0.1 by pkg-config).
set(VELSORA_SHEET_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/sheets/sheet_reader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sheets/sheet_scalars.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sheets/sheet_writer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sheets/yaml_document.cpp
)
