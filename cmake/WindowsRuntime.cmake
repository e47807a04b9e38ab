# Where the Windows program's DLLs come from, found once: the Qt prefix, and the GCC and
# winpthreads runtime DLLs that the program and Qt import. The zip layout (WindowsDeploy.cmake)
# ships them, and the tests run under Wine with them on the DLL search path.

get_filename_component(ZELVATO_QT_PREFIX "${Qt6_DIR}/../../.." ABSOLUTE)

set(ZELVATO_RUNTIME_DLLS)
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE dll_path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${dll_path}" OR NOT EXISTS "${dll_path}")
        message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not know where ${dll} is")
    endif()
    file(REAL_PATH "${dll_path}" dll_path)
    list(APPEND ZELVATO_RUNTIME_DLLS ${dll_path})
endforeach()
# The tests take the runtime from a copy in the build folder: the build folder and Qt for Windows
# are then all they run with, here or in a root of another release that has them bound in
# (scripts/debian-root.sh --here).
set(_runtime_copy "${CMAKE_BINARY_DIR}/compiler-runtime")
file(COPY ${ZELVATO_RUNTIME_DLLS} DESTINATION "${_runtime_copy}")
set(_dll_dirs "${ZELVATO_QT_PREFIX}/bin" "${_runtime_copy}")

if(CMAKE_CROSSCOMPILING AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
    # Test programs run under Wine, finding Qt's DLLs and the compiler runtime where they are.
    list(JOIN _dll_dirs ":" _dll_path)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/tests/support/wine-run.sh "${_dll_path}")
endif()
