# cubenets-export-figures: one line and a non-zero status for a bad command
# line and for a file it cannot write, and no file left behind.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

function(expect_failure status pattern)
  execute_process(COMMAND ${TOOL} ${ARGN} RESULT_VARIABLE got
                  OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT got EQUAL status)
    message(FATAL_ERROR "${ARGN}: status ${got}, expected ${status}")
  endif()
  if(NOT err MATCHES "^cubenets-export-figures: ${pattern}\n$")
    message(FATAL_ERROR "${ARGN}: stderr \"${err}\", expected one line: ${pattern}")
  endif()
  if(NOT out STREQUAL "")
    message(FATAL_ERROR "${ARGN}: wrote \"${out}\" to stdout")
  endif()
endfunction()

expect_failure(2 "usage: cubenets-export-figures OUTPUT.json")
expect_failure(2 "usage: cubenets-export-figures OUTPUT.json" a.json b.json)
expect_failure(1 "cannot write \"[^\"]*/no/such/figures.json.partial\": No such file or directory"
               ${WORK_DIR}/no/such/figures.json)
# A folder in the way of the final name: the rename fails, the partial file goes.
file(MAKE_DIRECTORY ${WORK_DIR}/taken.json/inside)
expect_failure(1 "cannot write \"[^\"]*/taken.json\": .*" ${WORK_DIR}/taken.json)
file(GLOB left ${WORK_DIR}/*.partial)
if(left)
  message(FATAL_ERROR "left behind: ${left}")
endif()
message(STATUS "cubenets-export-figures fails with one line and leaves no file")
