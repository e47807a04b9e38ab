# Every test runs with an environment of its own (tests/own-environment.sh), the tests of every
# build and the benchmarks' and the fuzz target's runs alike: nothing from the caller's shell
# reaches it but what is given here, so a developer's theme, locale or accessibility setting can
# neither hide a fault nor make a test fail. ZELVATO_ROUTE_ID, the test command's mark on every
# process it starts, goes through (scripts/leftovers.py finds what a test left running by it).
set(ZELVATO_OWN_ENVIRONMENT bash ${PROJECT_SOURCE_DIR}/tests/own-environment.sh)
set(ZELVATO_TEST_HOME ${CMAKE_BINARY_DIR}/test-home)
file(MAKE_DIRECTORY ${ZELVATO_TEST_HOME})
set(ZELVATO_TEST_BASE_ENVIRONMENT HOME=${ZELVATO_TEST_HOME} LANG=C.UTF-8 LC_ALL=C.UTF-8
    --keep=ZELVATO_ROUTE_ID)
if(NOT WIN32)
    list(APPEND ZELVATO_TEST_BASE_ENVIRONMENT XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/xdg-runtime)
    file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/xdg-runtime)
    file(CHMOD ${CMAKE_BINARY_DIR}/xdg-runtime
         DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
endif()
