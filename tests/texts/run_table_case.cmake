# Runs the text table's generator on one table and checks how it ends.
#
# -DGENERATOR=texts_header.cmake -DICONV=iconv -DTABLE=table -DWORK=dir
# -DEXPECT_STATUS=0|1   0: the header is written; 1: the build is stopped
# -DEXPECT_MESSAGE=re   found in the header (0) or in the message (1)
file(REMOVE_RECURSE ${WORK})
set(header ${WORK}/figures/texts.h)
execute_process(COMMAND ${CMAKE_COMMAND} -DTABLE=${TABLE} -DHEADER=${header}
    -DICONV=${ICONV} -DWORK=${WORK}/scratch -P ${GENERATOR}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(EXPECT_STATUS EQUAL 0)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the generator failed (${status}):\n${err}")
  endif()
  if(NOT EXISTS ${header})
    message(FATAL_ERROR "no header was written")
  endif()
  file(READ ${header} text)
  if(NOT text MATCHES "${EXPECT_MESSAGE}")
    message(FATAL_ERROR "the header lacks ${EXPECT_MESSAGE}:\n${text}")
  endif()
else()
  if(status EQUAL 0)
    message(FATAL_ERROR "the generator accepted the table")
  endif()
  if(EXISTS ${header} OR EXISTS ${header}.part)
    message(FATAL_ERROR "a header was written for a refused table")
  endif()
  if(NOT err MATCHES "${EXPECT_MESSAGE}")
    message(FATAL_ERROR "the message lacks \"${EXPECT_MESSAGE}\":\n${err}")
  endif()
endif()
