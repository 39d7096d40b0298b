# cmake -DSOURCE_DIR=src -DLAYER_TABLE=layers.txt -DCURSES_LAYERS=terminal -P check_layers.cmake
#
# Fails, naming every offending line, when a file of src/A includes
# "B/..." although folder A may not use folder B, when a folder of src/ is
# no declared layer, or when a folder other than CURSES_LAYERS includes a
# curses header. LAYER_TABLE holds one line a layer: NAME=ALLOWED;ALLOWED...
cmake_minimum_required(VERSION 3.25)
file(STRINGS ${LAYER_TABLE} lines)
set(layers)
foreach(line IN LISTS lines)
  string(REGEX MATCH "^([a-z_]+)=(.*)$" _ "${line}")
  list(APPEND layers ${CMAKE_MATCH_1})
  set(allowed_${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
endforeach()

set(problems)
file(GLOB folders LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
foreach(folder IN LISTS folders)
  if(IS_DIRECTORY ${SOURCE_DIR}/${folder} AND NOT folder IN_LIST layers)
    list(APPEND problems "src/${folder} is no layer: declare it with zorvantic_layer in CMakeLists.txt")
  endif()
endforeach()

foreach(layer IN LISTS layers)
  file(GLOB files ${SOURCE_DIR}/${layer}/*.h ${SOURCE_DIR}/${layer}/*.cpp)
  foreach(file IN LISTS files)
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include")
    file(RELATIVE_PATH shown ${SOURCE_DIR}/.. ${file})
    foreach(include IN LISTS includes)
      if(include MATCHES "\"([a-z_]+)/[^\"]+\"")
        set(target ${CMAKE_MATCH_1})
        if(target IN_LIST layers AND NOT target IN_LIST allowed_${layer})
          list(APPEND problems "${shown}: ${include}: src/${layer} may not use src/${target}")
        endif()
      elseif(include MATCHES "<(n?curses|ncursesw/|term\\.h)" AND NOT layer IN_LIST CURSES_LAYERS)
        list(APPEND problems "${shown}: ${include}: only src/${CURSES_LAYERS} speaks curses")
      endif()
    endforeach()
  endforeach()
endforeach()

if(problems)
  list(JOIN problems "\n  " shown)
  message(FATAL_ERROR "Includes that run against the layers:\n  ${shown}")
endif()
