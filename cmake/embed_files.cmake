# cmake -DOUTPUT=files.cpp -DFILES="a;b" -P embed_files.cmake
#
# Writes the table of web/embedded_files.h: each file's bytes as a C array,
# under its own name (the DOS name the program opens it by).
cmake_minimum_required(VERSION 3.25)
set(arrays "")
set(entries "")
set(index 0)
foreach(path IN LISTS FILES)
  get_filename_component(name ${path} NAME)
  file(READ ${path} hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){16})" "\\1\n    " bytes "${bytes}")
  string(APPEND arrays "const unsigned char FILE_${index}[] = {\n    ${bytes}\n};\n\n")
  string(APPEND entries "    {\"${name}\", FILE_${index}, ${size}},\n")
  math(EXPR index "${index} + 1")
endforeach()
set(text "// Generated at build time from the data files. Do not edit.\n#include \"web/embedded_files.h\"\n\nnamespace {\n\n${arrays}}  // namespace\n\nconst embedded_file EMBEDDED_FILES[] = {\n${entries}};\nconst std::size_t EMBEDDED_FILE_COUNT = ${index};\n")
file(WRITE ${OUTPUT}.tmp "${text}")
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
