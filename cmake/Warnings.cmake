# Every library and executable links zelvato_warnings, so one place decides how strict the build is.
add_library(zelvato_warnings INTERFACE)
if(MSVC)
    target_compile_options(zelvato_warnings INTERFACE /W4 /utf-8 $<$<BOOL:${ZELVATO_WERROR}>:/WX>)
else()
    target_compile_options(zelvato_warnings INTERFACE
        -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
        $<$<BOOL:${ZELVATO_WERROR}>:-Werror>)
endif()

if(ZELVATO_SANITIZE)
    if(MSVC)
        message(FATAL_ERROR "ZELVATO_SANITIZE is for GCC and Clang builds")
    endif()
    target_compile_options(zelvato_warnings INTERFACE
        -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(zelvato_warnings INTERFACE -fsanitize=address,undefined)
endif()

if(ZELVATO_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "ZELVATO_FUZZ needs Clang (libFuzzer)")
    endif()
    target_compile_options(zelvato_warnings INTERFACE
        -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(zelvato_warnings INTERFACE -fsanitize=address,undefined)
endif()
