# The include check on a small tree of its own: it passes the tree as laid,
# then refuses each way of breaking the layers, naming the file.
# cmake -DCHECK_SCRIPT=cmake/check_layers.cmake -DWORK_DIR=dir -P check_layers_test.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/src/low ${WORK_DIR}/src/high ${WORK_DIR}/src/terminal)
file(WRITE ${WORK_DIR}/layers.txt "low=low\nhigh=high;low\nterminal=terminal;high;low\n")
file(WRITE ${WORK_DIR}/src/low/low.h "#pragma once\n#include <string>\n")
file(WRITE ${WORK_DIR}/src/high/high.cpp "#include \"high/high.h\"\n#include \"low/low.h\"\n")
file(WRITE ${WORK_DIR}/src/terminal/screen.cpp "#include <curses.h>\n#include \"high/high.h\"\n")

function(run_check expect_failure expected_text)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${WORK_DIR}/src -DLAYER_TABLE=${WORK_DIR}/layers.txt
            -DCURSES_LAYERS=terminal -P ${CHECK_SCRIPT}
    RESULT_VARIABLE status ERROR_VARIABLE errors OUTPUT_QUIET)
  if(expect_failure AND status EQUAL 0)
    message(FATAL_ERROR "the check passed a tree it should refuse (${expected_text})")
  endif()
  if(NOT expect_failure AND NOT status EQUAL 0)
    message(FATAL_ERROR "the check refused a good tree:\n${errors}")
  endif()
  if(expected_text AND NOT errors MATCHES "${expected_text}")
    message(FATAL_ERROR "the refusal does not say '${expected_text}':\n${errors}")
  endif()
endfunction()

run_check(FALSE "")

# A header below including one above it.
file(WRITE ${WORK_DIR}/src/low/low.h "#pragma once\n#  include \"high/high.h\"\n")
run_check(TRUE "src/low/low.h: .*src/low may not use src/high")
file(WRITE ${WORK_DIR}/src/low/low.h "#pragma once\n")

# Curses outside the terminal folder.
file(WRITE ${WORK_DIR}/src/high/high.cpp "#include <ncursesw/curses.h>\n")
run_check(TRUE "src/high/high.cpp: .*only src/terminal speaks curses")
file(WRITE ${WORK_DIR}/src/high/high.cpp "#include \"low/low.h\"\n")

# A folder nobody declared.
file(MAKE_DIRECTORY ${WORK_DIR}/src/stray)
run_check(TRUE "src/stray is no layer")
