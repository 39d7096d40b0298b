# The web page (the web preset): the program as a wasm module with the help
# files built in, and the page around it, put together in
# ZORVANTIC_WEB_OUTPUT as files that open from file:// and from any static
# server. The wasm is carried inside zorvantic.js (SINGLE_FILE): a page
# opened from file:// may not fetch a file of its own folder.
set(ZORVANTIC_WEB_OUTPUT "${CMAKE_BINARY_DIR}/page" CACHE PATH "Where the page is put together")

set(embedded_cpp ${CMAKE_BINARY_DIR}/generated/embedded_files.cpp)
set(embedded_sources)
foreach(help_name IN LISTS ZORVANTIC_HELP_NAMES)
  list(APPEND embedded_sources ${CMAKE_SOURCE_DIR}/data/${help_name})
endforeach()
add_custom_command(
  OUTPUT ${embedded_cpp}
  COMMAND ${CMAKE_COMMAND} "-DFILES=${embedded_sources}" -DOUTPUT=${embedded_cpp} -P ${CMAKE_SOURCE_DIR}/cmake/embed_files.cmake
  DEPENDS ${embedded_sources} ${CMAKE_SOURCE_DIR}/cmake/embed_files.cmake
  COMMENT "Building the help files into the page"
  VERBATIM)

# The files the page makes now and then are built small; the program,
# which works at every key, is built for speed (CMakePresets.json).
foreach(small reports formats web)
  target_compile_options(zorvantic_${small} PRIVATE -Oz)
endforeach()

# The screen PNG names the program as --png does.
target_compile_definitions(zorvantic_web PRIVATE ZORVANTIC_VERSION="${PROJECT_VERSION}")

add_executable(zorvantic_page src/web/main.cpp ${embedded_cpp})
target_compile_options(zorvantic_page PRIVATE ${ZORVANTIC_WARNINGS})
target_link_libraries(zorvantic_page PRIVATE zorvantic_web)
add_dependencies(zorvantic_page zorvantic_layer_check)
set_target_properties(zorvantic_page PROPERTIES OUTPUT_NAME zorvantic SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${ZORVANTIC_WEB_OUTPUT})
# The functions the page calls are kept by EMSCRIPTEN_KEEPALIVE; the page
# starts main itself (INVOKE_RUN=0) once it knows the language and today.
# No file system: the help files are in the module. Every instance is made
# fresh by createZorvantic(), so starting again is a new instance. Linked
# for size (-Oz, the small allocator, the browser's own TextDecoder, no
# errno for JavaScript and none of the runtime's own settings read from
# the object the page hands createZorvantic): the page has 250 KB
# (docs/web.md).
target_link_options(zorvantic_page PRIVATE
  -Oz -sASYNCIFY -sMALLOC=emmalloc -sTEXTDECODER=2 -sSUPPORT_ERRNO=0 -sINCOMING_MODULE_JS_API=[] -sMODULARIZE -sEXPORT_NAME=createZorvantic -sINVOKE_RUN=0 -sSINGLE_FILE
  -sENVIRONMENT=web,node -sFILESYSTEM=0 -sEXPORTED_RUNTIME_METHODS=callMain,stringToUTF8
  -sEXPORTED_FUNCTIONS=_main,_malloc,_zorvantic_pc_key,_zorvantic_today_accepted,_zorvantic_answers_fault,_zorvantic_page_file -sINITIAL_MEMORY=4194304
  -sTOTAL_STACK=262144 -sASYNCIFY_STACK_SIZE=65536)

# node comes with emscripten.
find_program(ZORVANTIC_NODE NAMES nodejs node REQUIRED)
set(page_files index.html page.css manifest.webmanifest service-worker.js)
set(page_copies)
# page.js goes out without its comments and blanks, by emscripten's own
# minifier (the one it runs on zorvantic.js): a third of its bytes are
# comments, and the page has 250 KB. Its names stay as they are.
add_custom_command(
  OUTPUT ${ZORVANTIC_WEB_OUTPUT}/page.js
  COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs ${ZORVANTIC_NODE}
          ${EMSCRIPTEN_ROOT_PATH}/tools/acorn-optimizer.js ${CMAKE_SOURCE_DIR}/src/web/page/page.js minifyWhitespace
          > ${ZORVANTIC_WEB_OUTPUT}/page.js
  DEPENDS ${CMAKE_SOURCE_DIR}/src/web/page/page.js
  COMMENT "Taking the comments out of page.js")
list(APPEND page_copies ${ZORVANTIC_WEB_OUTPUT}/page.js)
foreach(file IN LISTS page_files)
  add_custom_command(
    OUTPUT ${ZORVANTIC_WEB_OUTPUT}/${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/src/web/page/${file} ${ZORVANTIC_WEB_OUTPUT}/${file}
    DEPENDS ${CMAKE_SOURCE_DIR}/src/web/page/${file})
  list(APPEND page_copies ${ZORVANTIC_WEB_OUTPUT}/${file})
endforeach()
# The icons an installed page shows, drawn by a script at build time.
add_custom_command(
  OUTPUT ${ZORVANTIC_WEB_OUTPUT}/icon-192.png ${ZORVANTIC_WEB_OUTPUT}/icon-512.png
  COMMAND ${ZORVANTIC_NODE} ${CMAKE_SOURCE_DIR}/tools/make_page_icons.js ${ZORVANTIC_WEB_OUTPUT}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/make_page_icons.js
  COMMENT "Drawing the page's icons")
list(APPEND page_copies ${ZORVANTIC_WEB_OUTPUT}/icon-192.png ${ZORVANTIC_WEB_OUTPUT}/icon-512.png)
add_custom_target(web_page ALL DEPENDS ${page_copies} zorvantic_page)

# The page's tests (ctest --preset web) compare it with the pictures of the
# program itself, so the default preset is built first (make test does).
if(ZORVANTIC_TESTS)
  enable_testing()
  set(ZORVANTIC_NATIVE_PROGRAM "${CMAKE_SOURCE_DIR}/build/default/zorvantic" CACHE FILEPATH
      "The program built for this machine, whose --png pictures the page must equal")
  # Debian's own python3, which has python3-selenium (a python3 of
  # another installation first on the PATH would not).
  set(ZORVANTIC_PYTHON "/usr/bin/python3" CACHE FILEPATH "Debian's python3, with python3-selenium")
  set(web_test_dir ${CMAKE_BINARY_DIR}/web_tests)
  # node 20 runs emscripten 3.1.6's output only without its own fetch.
  add_test(NAME web_frames_equal_the_programs_pictures
    COMMAND ${ZORVANTIC_NODE} --no-experimental-fetch ${CMAKE_SOURCE_DIR}/tests/web/frames_test.js
            ${ZORVANTIC_WEB_OUTPUT}/zorvantic.js ${ZORVANTIC_NATIVE_PROGRAM} ${web_test_dir}/frames)
  add_test(NAME web_page_in_chromium
    COMMAND ${ZORVANTIC_PYTHON} ${CMAKE_SOURCE_DIR}/tests/web/page_test.py
            ${ZORVANTIC_WEB_OUTPUT} ${ZORVANTIC_NATIVE_PROGRAM} ${web_test_dir}/page)
  # Each runs the native program four at a time; Chromium wants the machine to itself.
  set_tests_properties(web_page_in_chromium PROPERTIES RUN_SERIAL TRUE)
endif()
