# SPDX-License-Identifier: Apache-2.0
# What `cmake --install BUILD --prefix P` puts under P: the library with its
# headers, its licence, a CMake package (velsora::velsora) and a pkg-config file (velsora);
# where the build has them, the platform stand-in (velsora::platform,
# velsora-platform) and the tools with the report's scripts. The tools find
# the library and those scripts relative to themselves (../lib and
# ../share/velsora-inspect/report), so the folders under P are fixed.
# Nothing installed carries a run path: the platform libraries are the
# system's, or found through LD_LIBRARY_PATH.
include(CMakePackageConfigHelpers)
set(package_dir lib/cmake/velsora)

install(TARGETS velsora EXPORT velsora-targets LIBRARY DESTINATION lib)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION share/doc/velsora)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/velsora DESTINATION include)
set(pkg_config_files velsora)
if(TARGET velsora_platform)
    install(TARGETS velsora_platform EXPORT velsora-targets LIBRARY DESTINATION lib)
    install(FILES ${PROJECT_SOURCE_DIR}/platform/platform_standin.h DESTINATION include/velsora/platform)
    list(APPEND pkg_config_files velsora-platform)
endif()
foreach(tool velsora-host velsora-inspect velsora-convert-sheets)
    if(TARGET ${tool})
        install(TARGETS ${tool} RUNTIME DESTINATION bin)
    endif()
endforeach()
if(TARGET velsora-report-script)
    install(DIRECTORY ${CMAKE_BINARY_DIR}/share/velsora-inspect DESTINATION share)
endif()

# The link check's stand-ins for libc.so and liblog.so are not installed, nor
# a package that would name them.
if(VELSORA_ANDROID_STUBS)
    return()
endif()
# Where the library takes its log from Debian's liblog, the package finds
# liblog again on the machine that uses it, and pkg-config names its folder.
if(VELSORA_LIBLOG AND NOT VELSORA_LOG_STANDIN)
    set(VELSORA_NEEDS_LIBLOG ON)
    get_filename_component(liblog_dir ${VELSORA_LIBLOG} DIRECTORY)
    set(VELSORA_PC_LIBLOG "liblogdir=${liblog_dir}")
    set(VELSORA_PC_LINK_LIBLOG " -Wl,-rpath-link,\${liblogdir}")
else()
    set(VELSORA_NEEDS_LIBLOG OFF)
endif()
install(EXPORT velsora-targets NAMESPACE velsora:: DESTINATION ${package_dir})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/velsora-config.cmake.in
    ${CMAKE_BINARY_DIR}/package/velsora-config.cmake INSTALL_DESTINATION ${package_dir})
write_basic_package_version_file(${CMAKE_BINARY_DIR}/package/velsora-config-version.cmake
    COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/package/velsora-config.cmake ${CMAKE_BINARY_DIR}/package/velsora-config-version.cmake
    DESTINATION ${package_dir})
# The pkg-config files find the prefix from their own folder: P may move.
get_target_property(VELSORA_LIBRARY_OUTPUT_NAME velsora OUTPUT_NAME)
foreach(name IN LISTS pkg_config_files)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/${name}.pc.in ${CMAKE_BINARY_DIR}/package/${name}.pc @ONLY)
    install(FILES ${CMAKE_BINARY_DIR}/package/${name}.pc DESTINATION lib/pkgconfig)
endforeach()
