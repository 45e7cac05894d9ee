# Converts the text table to figures/texts.h: each text as Shift_JIS bytes.
#
#   cmake -DTABLE=texts.tsv -DHEADER=out/figures/texts.h -DICONV=iconv
#         -DWORK=scratch-folder -P texts_header.cmake
#
# TABLE holds one text a row: its name, the text, and the text in kana, in
# UTF-8 and separated by tabs; rows starting with '#' and blank rows are
# skipped. Each text goes through `iconv -f UTF-8 -t SHIFT_JIS`, so a
# character without a Shift_JIS code stops the build with the row and the
# text's name. The UTF-8 of both columns goes beside, for what is said
# rather than drawn (an assistive technology, speech). The header is written
# whole or not at all.
cmake_policy(VERSION 3.20)
foreach(variable TABLE HEADER ICONV WORK)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "texts_header.cmake: -D${variable}=... is missing")
  endif()
endforeach()

file(READ ${TABLE} table)
file(MAKE_DIRECTORY ${WORK})
get_filename_component(table_name ${TABLE} NAME)

# One byte string as a C++ literal, 18 bytes a source line: printable ASCII
# as itself, every other byte as a \x escape. A hex digit right after an
# escape would be read as part of it, so the literal is broken there.
function(bytes_literal hex out)
  string(LENGTH "${hex}" digits)
  set(literal "")
  set(line "")
  set(after_escape FALSE)
  set(at 0)
  while(at LESS digits)
    string(SUBSTRING "${hex}" ${at} 2 byte)
    math(EXPR code "0x${byte}")
    if(code GREATER_EQUAL 32 AND code LESS 127 AND NOT code EQUAL 34
       AND NOT code EQUAL 92)
      string(ASCII ${code} char)
      if(after_escape AND char MATCHES "[0-9A-Fa-f]")
        string(APPEND line "\" \"")
      endif()
      string(APPEND line "${char}")
      set(after_escape FALSE)
    else()
      string(APPEND line "\\x${byte}")
      set(after_escape TRUE)
    endif()
    math(EXPR at "${at} + 2")
    math(EXPR in_line "${at} % 36")
    if(in_line EQUAL 0 AND at LESS digits)
      string(APPEND literal "        \"${line}\"\n")
      set(line "")
      set(after_escape FALSE)
    endif()
  endwhile()
  string(APPEND literal "        \"${line}\"")
  set(${out} "${literal}" PARENT_SCOPE)
endfunction()

# The Shift_JIS bytes of `text` as a literal; stops the build when a
# character has none.
function(shift_jis_literal name column text row out)
  file(WRITE ${WORK}/${name}.${column}.utf8 "${text}")
  execute_process(COMMAND ${ICONV} -f UTF-8 -t SHIFT_JIS
    INPUT_FILE ${WORK}/${name}.${column}.utf8
    OUTPUT_FILE ${WORK}/${name}.${column}.sjis
    ERROR_VARIABLE error
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    string(STRIP "${error}" error)
    message(FATAL_ERROR "${table_name}:${row}: text ${name} (${column}) does "
                        "not convert to Shift_JIS: ${error}")
  endif()
  file(READ ${WORK}/${name}.${column}.sjis hex HEX)
  bytes_literal("${hex}" literal)
  set(${out} "${literal}" PARENT_SCOPE)
endfunction()

# The UTF-8 bytes shift_jis_literal wrote for the text, as a literal.
function(utf8_literal name column out)
  file(READ ${WORK}/${name}.${column}.utf8 hex HEX)
  bytes_literal("${hex}" literal)
  set(${out} "${literal}" PARENT_SCOPE)
endfunction()

set(body "")
set(names "")
set(row 0)
set(rest "${table}")
while(NOT rest STREQUAL "")
  string(FIND "${rest}" "\n" end)
  if(end EQUAL -1)
    set(line "${rest}")
    set(rest "")
  else()
    string(SUBSTRING "${rest}" 0 ${end} line)
    math(EXPR next "${end} + 1")
    string(SUBSTRING "${rest}" ${next} -1 rest)
  endif()
  math(EXPR row "${row} + 1")
  # file(READ) already drops the CR of every CRLF (as CMake 3.25 does); a
  # row never ends in one either way.
  string(REGEX REPLACE "\r$" "" line "${line}")
  if(line STREQUAL "" OR line MATCHES "^#")
    continue()
  endif()
  if(NOT line MATCHES "^([^\t]+)\t([^\t]+)\t([^\t]+)$")
    message(FATAL_ERROR "${table_name}:${row}: a row is a name, a text and "
                        "its kana, separated by tabs")
  endif()
  set(name "${CMAKE_MATCH_1}")
  set(text "${CMAKE_MATCH_2}")
  set(kana "${CMAKE_MATCH_3}")
  if(NOT name MATCHES "^k[A-Z][A-Za-z0-9]*$")
    message(FATAL_ERROR "${table_name}:${row}: \"${name}\" is not a text name "
                        "(k, then a capital, letters and digits)")
  endif()
  if(name IN_LIST names)
    message(FATAL_ERROR "${table_name}:${row}: text ${name} is there twice")
  endif()
  list(APPEND names ${name})

  shift_jis_literal(${name} text "${text}" ${row} standard)
  shift_jis_literal(${name} kana "${kana}" ${row} in_kana)
  utf8_literal(${name} text standard_utf8)
  utf8_literal(${name} kana kana_utf8)
  string(APPEND body "// ${text}\n// ${kana}\n"
                     "inline constexpr Text ${name} = {\n"
                     "    .standard =\n${standard},\n"
                     "    .kana =\n${in_kana},\n"
                     "    .standard_utf8 =\n${standard_utf8},\n"
                     "    .kana_utf8 =\n${kana_utf8}};\n")
endwhile()

if(names STREQUAL "")
  message(FATAL_ERROR "${table_name}: no texts")
endif()
list(LENGTH names count)
list(JOIN names ",\n    &" pointers)

file(WRITE ${HEADER}.part
"// The program's texts in the Shift_JIS bytes the runtime draws, in both
// columns of the table, and in UTF-8 for what is said. Generated from figures/${table_name} by
// figures/texts_header.cmake: edit the table, not this file.
#pragma once

#include \"figures/figure_types.h\"

namespace figures::texts {

${body}
// Every text, in the order of the table.
inline constexpr const Text* kAll[${count}] = {
    &${pointers}};

}  // namespace figures::texts
")
file(RENAME ${HEADER}.part ${HEADER})
