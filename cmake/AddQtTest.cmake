# SPDX-License-Identifier: GPL-3.0-or-later
# add_qt_test(NAME SOURCES ... LIBS ...): one QtTest executable, registered with CTest,
# run on the offscreen platform with the test support library (fakes, the dialog watchdog, the
# window toolkit and the test data folder).
function(add_qt_test NAME)
    cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
    add_executable(${NAME} ${ARG_SOURCES})
    target_link_libraries(${NAME} PRIVATE ${ARG_LIBS} test_support Qt6::Test project_options)
    add_test(NAME ${NAME} COMMAND ${NAME})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 300)
    endif()
    set_tests_properties(${NAME} PROPERTIES
        TIMEOUT ${ARG_TIMEOUT}
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8")
endfunction()
