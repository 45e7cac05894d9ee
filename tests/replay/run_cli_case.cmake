# Runs cubenets-replay once and checks its status, its output and its files.
#
# -DTOOL=path -DWORK_DIR=dir (emptied first) [-DOPTIONS=a;b] [-DSCRIPT=path]
# -DEXPECT_STATUS=n            exact exit status
# [-DEXPECT_STDOUT=regex]      whole standard output must match
# [-DEXPECT_STDERR=regex]      standard error must contain a match
# [-DEXPECT_PGM=a;b]           640 × 480 PGM files with the P5 header
# [-DEXPECT_PNG=a;b]           files starting with the PNG signature
# [-DEXPECT_ABSENT=a;b]        files that must not exist afterwards
# [-DSTDOUT_FILE=path]         send standard output there instead
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

set(command ${TOOL} ${OPTIONS})
if(DEFINED SCRIPT)
  list(APPEND command ${SCRIPT})
endif()
if(DEFINED STDOUT_FILE)
  execute_process(COMMAND ${command} WORKING_DIRECTORY ${WORK_DIR}
    RESULT_VARIABLE status OUTPUT_FILE ${STDOUT_FILE} ERROR_VARIABLE err)
  set(out "")
else()
  execute_process(COMMAND ${command} WORKING_DIRECTORY ${WORK_DIR}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
endif()

set(failures "")
if(NOT status STREQUAL EXPECT_STATUS)
  string(APPEND failures "status ${status}, expected ${EXPECT_STATUS}\n")
endif()
if(DEFINED EXPECT_STDOUT AND NOT out MATCHES "^${EXPECT_STDOUT}$")
  string(APPEND failures "stdout does not match ^${EXPECT_STDOUT}$\n")
endif()
if(DEFINED EXPECT_STDERR AND NOT err MATCHES "${EXPECT_STDERR}")
  string(APPEND failures "stderr does not contain ${EXPECT_STDERR}\n")
endif()
foreach(name IN LISTS EXPECT_PGM)
  set(path ${WORK_DIR}/${name})
  if(NOT EXISTS ${path})
    string(APPEND failures "${name} was not written\n")
    continue()
  endif()
  file(SIZE ${path} size)
  file(READ ${path} header LIMIT 14 HEX)
  if(NOT size EQUAL 307214 OR NOT header STREQUAL "50350a363430203438300a31350a")
    string(APPEND failures "${name}: size ${size}, header ${header}\n")
  endif()
endforeach()
foreach(name IN LISTS EXPECT_PNG)
  set(path ${WORK_DIR}/${name})
  if(NOT EXISTS ${path})
    string(APPEND failures "${name} was not written\n")
    continue()
  endif()
  file(READ ${path} signature LIMIT 8 HEX)
  if(NOT signature STREQUAL "89504e470d0a1a0a")
    string(APPEND failures "${name}: not a PNG (${signature})\n")
  endif()
endforeach()
foreach(name IN LISTS EXPECT_ABSENT)
  if(EXISTS ${WORK_DIR}/${name})
    string(APPEND failures "${name} exists but should not\n")
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "${failures}--- stdout:\n${out}--- stderr:\n${err}")
endif()
