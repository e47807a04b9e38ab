# Every library and executable links zelvato_warnings, so one place decides how strict the build is.
add_library(zelvato_warnings INTERFACE)
if(MSVC)
    target_compile_options(zelvato_warnings INTERFACE /W4 /utf-8 $<$<BOOL:${ZELVATO_WERROR}>:/WX>)
else()
    target_compile_options(zelvato_warnings INTERFACE
        -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
        $<$<BOOL:${ZELVATO_WERROR}>:-Werror>)
endif()
