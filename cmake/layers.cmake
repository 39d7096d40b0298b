# The folders of src/ as layers. zorvantic_layer(NAME USED...) makes the
# library zorvantic_NAME of src/NAME/*.cpp (main.cpp left to the program),
# linked against the folders it names; it may include from those folders and
# from everything they may include from, never from a folder declared after
# it. Declaring the layers from the bottom up makes a circle impossible.

# The one folder whose files may speak curses.
set(ZORVANTIC_CURSES_LAYERS terminal)

# A layer that only the other build makes (the Linux layers in the web
# build, the web host in the Linux ones) is still declared, with BUILT_ELSEWHERE
# first among what it uses: its includes are checked the same, and the
# layers above may name it, but no library is made of it here.
function(zorvantic_layer name)
  set(built TRUE)
  if(ARGV1 STREQUAL "BUILT_ELSEWHERE")
    set(built FALSE)
    list(REMOVE_AT ARGN 0)
  endif()
  set(allowed ${name})
  set(used_targets)
  foreach(used IN LISTS ARGN)
    get_property(below GLOBAL PROPERTY ZORVANTIC_LAYER_${used})
    if(NOT below)
      message(FATAL_ERROR "src/${name} uses src/${used}, which is not declared before it")
    endif()
    list(APPEND allowed ${below})
    list(APPEND used_targets zorvantic_${used})
  endforeach()
  list(REMOVE_DUPLICATES allowed)
  set_property(GLOBAL PROPERTY ZORVANTIC_LAYER_${name} ${allowed})
  set_property(GLOBAL APPEND PROPERTY ZORVANTIC_LAYERS ${name})
  if(NOT built)
    return()
  endif()

  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${name}/*.cpp)
  list(FILTER sources EXCLUDE REGEX ".*/main\\.cpp$")
  if(NOT sources)
    # A folder of records alone (src/machine) has nothing to compile.
    add_library(zorvantic_${name} INTERFACE)
    target_include_directories(zorvantic_${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(zorvantic_${name} INTERFACE ${used_targets})
    return()
  endif()
  add_library(zorvantic_${name} STATIC ${sources})
  target_include_directories(zorvantic_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_compile_options(zorvantic_${name} PRIVATE ${ZORVANTIC_WARNINGS})
  target_link_libraries(zorvantic_${name} PUBLIC ${used_targets})
endfunction()

# After the last layer: the table of what each folder may include, and the
# check of every source and header against it, run whenever one changes.
function(zorvantic_check_layers)
  get_property(layers GLOBAL PROPERTY ZORVANTIC_LAYERS)
  set(table "")
  foreach(name IN LISTS layers)
    get_property(allowed GLOBAL PROPERTY ZORVANTIC_LAYER_${name})
    string(APPEND table "${name}=${allowed}\n")
  endforeach()
  set(table_file ${CMAKE_BINARY_DIR}/layers.txt)
  file(WRITE ${table_file} "${table}")
  file(GLOB_RECURSE checked CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.h ${CMAKE_SOURCE_DIR}/src/*.cpp)
  set(stamp ${CMAKE_BINARY_DIR}/layers.checked)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}/src -DLAYER_TABLE=${table_file}
            "-DCURSES_LAYERS=${ZORVANTIC_CURSES_LAYERS}" -P ${CMAKE_SOURCE_DIR}/cmake/check_layers.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${checked} ${table_file} ${CMAKE_SOURCE_DIR}/cmake/check_layers.cmake
    COMMENT "Checking that includes between the folders of src/ run one way")
  add_custom_target(zorvantic_layer_check ALL DEPENDS ${stamp})
endfunction()
