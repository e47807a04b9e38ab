# Release builds for Linux get Debian's hardening flags here, in the build itself, so that every
# way of making build/ (the run command, the test command, a plain cmake) gives the same hardened
# binary, and the package made from it is hardened too. The optimisation and debug-information
# flags stay the build type's to choose; only the protections are taken over.
option(ZELVATO_HARDEN "Compile and link release builds with Debian's hardening flags" ON)

set(_zelvato_release_types Release RelWithDebInfo MinSizeRel)
if(NOT ZELVATO_HARDEN OR WIN32 OR ZELVATO_SANITIZE OR ZELVATO_FUZZ
        OR NOT CMAKE_BUILD_TYPE IN_LIST _zelvato_release_types)
    return()
endif()

find_program(ZELVATO_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT ZELVATO_DPKG_BUILDFLAGS)
    message(STATUS "Hardening: dpkg-buildflags not found, building without Debian's flags")
    return()
endif()

function(zelvato_buildflags variable out)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                ${ZELVATO_DPKG_BUILDFLAGS} --get ${variable}
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
        COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags EXCLUDE REGEX "^-(g|O)")
    set(${out} ${flags} PARENT_SCOPE)
endfunction()

zelvato_buildflags(CPPFLAGS hardening_cppflags)
zelvato_buildflags(CXXFLAGS hardening_cxxflags)
zelvato_buildflags(LDFLAGS hardening_ldflags)

# Bookworm's dpkg does not add these two yet; newer ones do.
include(CheckCXXCompilerFlag)
foreach(flag -fstack-clash-protection -fcf-protection)
    string(MAKE_C_IDENTIFIER "ZELVATO_HAS${flag}" has_flag)
    check_cxx_compiler_flag(${flag} ${has_flag})
    if(${has_flag} AND NOT flag IN_LIST hardening_cxxflags)
        list(APPEND hardening_cxxflags ${flag})
    endif()
endforeach()

add_compile_options(${hardening_cppflags} ${hardening_cxxflags})
add_link_options(${hardening_ldflags})
message(STATUS "Hardening: ${hardening_cppflags} ${hardening_cxxflags} ${hardening_ldflags}")
