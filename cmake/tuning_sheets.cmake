# SPDX-License-Identifier: Apache-2.0
# The tuning sheets as velsora-convert-sheets takes them, and the record of
# what the block files of the tree were written from, tuning/blocks/sheets.sha256
# (as sha256sum writes it: a line a sheet or table file).  The build includes
# this file; run as a script, `cmake -DTREE=DIR -P cmake/tuning_sheets.cmake`
# writes the record of the tree's sheets as they are now.

# velsora_tuning_sheet_files(VAR TREE [CONFIGURE_DEPENDS]): the sheets and
# table files of TREE/tuning/sheets, NAME.yaml.  Hidden names (an editor's
# lock or swap file, ".#fenwo.yaml") and links that lead nowhere are none.
function(velsora_tuning_sheet_files variable tree)
    file(GLOB candidates ${ARGN} ${tree}/tuning/sheets/*.yaml ${tree}/tuning/sheets/tables/*.yaml)
    set(files "")
    foreach(file IN LISTS candidates)
        get_filename_component(name ${file} NAME)
        if(NOT name MATCHES "^[.]" AND EXISTS ${file})
            list(APPEND files ${file})
        endif()
    endforeach()
    list(SORT files)
    set(${variable} "${files}" PARENT_SCOPE)
endfunction()

# velsora_tuning_sheets_record(VAR TREE FILES): the record's text for the files.
function(velsora_tuning_sheets_record variable tree files)
    set(record "")
    foreach(file IN LISTS files)
        file(SHA256 ${file} digest)
        file(RELATIVE_PATH relative ${tree} ${file})
        string(APPEND record "${digest}  ${relative}\n")
    endforeach()
    set(${variable} "${record}" PARENT_SCOPE)
endfunction()

set(VELSORA_TUNING_SHEETS_RECORD tuning/blocks/sheets.sha256)

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    velsora_tuning_sheet_files(files ${TREE})
    velsora_tuning_sheets_record(record ${TREE} "${files}")
    set(path ${TREE}/${VELSORA_TUNING_SHEETS_RECORD})
    set(old "")
    if(EXISTS ${path})
        file(READ ${path} old)
    endif()
    if(NOT old STREQUAL record)
        # Beside the record and renamed over it: the record is the old one or the new one.
        file(WRITE ${path}.new "${record}")
        file(RENAME ${path}.new ${path})
    endif()
endif()
