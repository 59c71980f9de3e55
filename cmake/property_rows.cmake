# SPDX-License-Identifier: Apache-2.0
# The target update-property-rows: rewrites docs/sheets.md's table of the properties, between its two
# marker lines, with what velsora-inspect check --rows prints from the property table; the rest of the
# document stays as it is.
#   cmake -DINSPECT=... -DDOC=... -P property_rows.cmake
cmake_minimum_required(VERSION 3.25)
set(begin
    "<!-- regenerate writes the table below from the property table: velsora-inspect check --rows -->\n")
set(end "<!-- end of the table that regenerate writes -->\n")

execute_process(COMMAND ${INSPECT} check --rows OUTPUT_VARIABLE rows RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "update-property-rows: velsora-inspect check --rows failed")
endif()
file(READ ${DOC} text)
string(FIND "${text}" "${begin}" at_begin)
string(FIND "${text}" "${end}" at_end)
if(at_begin EQUAL -1 OR at_end LESS at_begin)
    message(FATAL_ERROR "update-property-rows: ${DOC} lacks the marker lines of the table:\n${begin}${end}")
endif()
string(LENGTH "${begin}" begin_length)
math(EXPR rows_start "${at_begin} + ${begin_length}")
string(SUBSTRING "${text}" 0 ${rows_start} head)
string(SUBSTRING "${text}" ${at_end} -1 tail)
set(written "${head}${rows}${tail}")
if(NOT written STREQUAL text)
    file(WRITE ${DOC} "${written}")
endif()
