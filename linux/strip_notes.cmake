# Run by CPack after installing into its staging folder: removes the
# .comment and .note sections from the programs, as dh_strip does.
file(GLOB_RECURSE staged LIST_DIRECTORIES false
  "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/bin/*"
  "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/games/*")
if(NOT staged)
  message(FATAL_ERROR "strip_notes: no programs under ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
foreach(program ${staged})
  execute_process(
    COMMAND strip --remove-section=.comment --remove-section=.note ${program}
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "strip_notes: strip failed on ${program}")
  endif()
endforeach()
