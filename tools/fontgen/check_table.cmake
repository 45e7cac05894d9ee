# Regenerates the font table into the build tree and compares it with the committed one.
foreach(font ${FONTS})
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "missing ${font}: install the Debian package xfonts-shinonome "
      "(or set CUBENETS_FONT_DIR to the folder holding its fonts)")
  endif()
endforeach()
execute_process(COMMAND ${GENERATOR} ${FONTS} ${GENERATED} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cubenets-fontgen failed (${status})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${GENERATED} ${COMMITTED}
  RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
  message(FATAL_ERROR "screen/font_table.inc differs from the generator's output "
    "${GENERATED}; regenerate it with the cubenets-font-table target")
endif()
