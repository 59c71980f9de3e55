# SPDX-License-Identifier: Apache-2.0
# What `cmake --install BUILD --prefix P` puts under P, in the GNU folders
# (GNUInstallDirs; CMAKE_INSTALL_LIBDIR=lib64 and the like are honoured), by
# component:
#   runtime      the library, the platform stand-in where the build has it, the licence
#   development  the headers, a CMake package (velsora::velsora, velsora::platform)
#                and pkg-config files (velsora, velsora-platform)
#   tools        the programs the options built, their report scripts and man pages
# The prefix may move: the tools find the library and their scripts relative
# to themselves, their run paths are relative to themselves ($ORIGIN) but for
# Debian's liblog folder, and the packages find the prefix from their own
# folder. The tuning library keeps no run path: its host has the platform
# libraries loaded before it (velsora::platform and velsora-platform link them).
include(CMakePackageConfigHelpers)
set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/velsora)

install(TARGETS velsora EXPORT velsora-targets LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT runtime)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/velsora DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT development)
set(pkg_config_files velsora)
if(TARGET velsora_platform)
    install(TARGETS velsora_platform EXPORT velsora-targets LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
            COMPONENT runtime)
    install(FILES ${PROJECT_SOURCE_DIR}/platform/platform_standin.h
            DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/velsora/platform COMPONENT development)
    list(APPEND pkg_config_files velsora-platform)
endif()

# Where the build takes its log from Debian's liblog, its folder (not one the
# loader searches) is named to the tools' run paths and to pkg-config.
if(VELSORA_LIBLOG AND NOT VELSORA_LOG_STANDIN)
    set(VELSORA_NEEDS_LIBLOG ON)
    get_filename_component(liblog_dir ${VELSORA_LIBLOG} DIRECTORY)
else()
    set(VELSORA_NEEDS_LIBLOG OFF)
    set(liblog_dir "")
endif()
if(VELSORA_BUILD_TOOLS)
    # Each program's man page is its --help and --version, as help2man lays
    # them out, written when the program is built (not in a cross build,
    # whose programs do not run here).
    if(NOT CMAKE_CROSSCOMPILING)
        find_program(HELP2MAN help2man REQUIRED)
    endif()
    set(man_pages)
    set(velsora-host_about "load the tuning library as the camera stack does and show what the host gets")
    set(velsora-inspect_about "the tuning blocks by field name")
    set(velsora-calibrate_about "tuning values measured on raw captures, written into a tuning sheet")
    set(velsora-convert-sheets_about "write the tuning sheets as the library's block files")
    foreach(tool velsora-host velsora-inspect velsora-calibrate velsora-convert-sheets)
        if(NOT TARGET ${tool})
            continue()
        endif()
        set_target_properties(${tool} PROPERTIES INSTALL_RPATH "$ORIGIN/${VELSORA_LIBDIR_FROM_BINDIR};${liblog_dir}")
        install(TARGETS ${tool} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT tools)
        if(HELP2MAN)
            set(page ${CMAKE_BINARY_DIR}/${CMAKE_INSTALL_MANDIR}/man1/${tool}.1)
            add_custom_command(OUTPUT ${page}
                COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/${CMAKE_INSTALL_MANDIR}/man1
                COMMAND ${HELP2MAN} --no-info --no-discard-stderr --section=1 "--name=${${tool}_about}"
                        --output=${page} $<TARGET_FILE:${tool}>
                DEPENDS ${tool}
                COMMENT "Writing the man page of ${tool} from its --help"
                VERBATIM)
            list(APPEND man_pages ${page})
            install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT tools)
        endif()
    endforeach()
    if(man_pages)
        add_custom_target(velsora-man-pages ALL DEPENDS ${man_pages})
    endif()
    if(TARGET velsora-report-script)
        install(DIRECTORY ${CMAKE_BINARY_DIR}/${CMAKE_INSTALL_DATADIR}/velsora-inspect
                DESTINATION ${CMAKE_INSTALL_DATADIR} COMPONENT tools)
    endif()
endif()

# The link check's stand-ins for libc.so and liblog.so are not installed, nor
# a package that would name them.
if(VELSORA_ANDROID_STUBS)
    return()
endif()
install(EXPORT velsora-targets NAMESPACE velsora:: DESTINATION ${package_dir} COMPONENT development)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/velsora-config.cmake.in
    ${CMAKE_BINARY_DIR}/package/velsora-config.cmake INSTALL_DESTINATION ${package_dir})
write_basic_package_version_file(${CMAKE_BINARY_DIR}/package/velsora-config-version.cmake
    COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/package/velsora-config.cmake ${CMAKE_BINARY_DIR}/package/velsora-config-version.cmake
    DESTINATION ${package_dir} COMPONENT development)
# The pkg-config files find the prefix from their own folder: P may move.
# `pkg-config velsora` alone links a host with the platform it needs and
# gives it the run paths to find both where they lie now.
file(RELATIVE_PATH VELSORA_PC_PREFIX_FROM_PCDIR ${CMAKE_BINARY_DIR}/${CMAKE_INSTALL_LIBDIR}/pkgconfig ${CMAKE_BINARY_DIR})
if(VELSORA_NEEDS_LIBLOG)
    set(VELSORA_PC_LIBLOG "liblogdir=${liblog_dir}")
    set(VELSORA_PC_LINK_LIBLOG " -L\${liblogdir} -llog")
    set(VELSORA_PC_RPATH_LIBLOG " -Wl,-rpath,\${liblogdir}")
endif()
get_target_property(VELSORA_LIBRARY_OUTPUT_NAME velsora OUTPUT_NAME)
foreach(name IN LISTS pkg_config_files)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/${name}.pc.in ${CMAKE_BINARY_DIR}/package/${name}.pc @ONLY)
    install(FILES ${CMAKE_BINARY_DIR}/package/${name}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
            COMPONENT development)
endforeach()
