# Regenerates the font table into the build tree and compares it with the committed one.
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
