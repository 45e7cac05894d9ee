# The text table saved with CRLF line ends (as an editor on Windows may save
# it) converts to the same header, byte for byte, as with LF ends.
#
# -DGENERATOR=texts_header.cmake -DICONV=iconv -DTABLE=texts.tsv -DWORK=dir
# -DBUILT=the header the build made from TABLE
file(REMOVE_RECURSE ${WORK})
file(READ ${TABLE} table)
string(REPLACE "\r\n" "\n" lf "${table}")
string(REPLACE "\n" "\r\n" crlf "${lf}")
if(crlf STREQUAL lf)
  message(FATAL_ERROR "${TABLE} has no line ends to turn into CRLF")
endif()
get_filename_component(table_name ${TABLE} NAME)
file(WRITE ${WORK}/lf/${table_name} "${lf}")
file(WRITE ${WORK}/crlf/${table_name} "${crlf}")

foreach(ends lf crlf)
  execute_process(COMMAND ${CMAKE_COMMAND} -DTABLE=${WORK}/${ends}/${table_name}
      -DHEADER=${WORK}/${ends}/texts.h -DICONV=${ICONV}
      -DWORK=${WORK}/${ends}/scratch -P ${GENERATOR}
    RESULT_VARIABLE status ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the ${ends} table did not convert (${status}):\n${err}")
  endif()
endforeach()

foreach(other ${WORK}/lf/texts.h ${BUILT})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files
      ${WORK}/crlf/texts.h ${other} RESULT_VARIABLE differ)
  if(NOT differ EQUAL 0)
    file(READ ${WORK}/crlf/texts.h header)
    string(FIND "${header}" "\r" carriage_return)
    message(FATAL_ERROR "the header from the CRLF table (${WORK}/crlf/texts.h) "
      "differs from ${other}; its first carriage return is at byte "
      "${carriage_return} (-1: none)")
  endif()
endforeach()
