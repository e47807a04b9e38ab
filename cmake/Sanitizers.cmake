# The sanitizer and fuzzer builds instrument every target of the build alike: compiled and linked
# with them, from the engine to the test programs.
if(ZELVATO_SANITIZE)
    if(MSVC)
        message(FATAL_ERROR "ZELVATO_SANITIZE is for GCC and Clang builds")
    endif()
    add_compile_options(
        -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

if(ZELVATO_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "ZELVATO_FUZZ needs Clang (libFuzzer)")
    endif()
    add_compile_options(
        -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()
