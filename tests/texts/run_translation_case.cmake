# Runs the translations' generator on one PO file and checks how it ends.
#
# -DPYTHON=python3 -DTEXTGEN=textgen.py -DMSGFMT=msgfmt -DUNIFONT=unifont.hex
# -DFONT=font_table.inc -DCASE=folder (table.tsv, boxes.tsv, en.po) -DWORK=dir
# -DEXPECT_STATUS=0|1   0: the headers are written; 1: the build is stopped
# -DEXPECT_MESSAGE=re   found in the message (1)
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${PYTHON} ${TEXTGEN}
    --table ${CASE}/../table.tsv --po ${CASE}/en.po --boxes ${CASE}/../boxes.tsv
    --builtin-font ${FONT} --unifont ${UNIFONT} --msgfmt ${MSGFMT} --out ${WORK}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(header ${WORK}/figures/translations.h)
if(EXPECT_STATUS EQUAL 0)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the generator failed (${status}):\n${err}")
  endif()
  if(NOT EXISTS ${header})
    message(FATAL_ERROR "no header was written")
  endif()
else()
  if(status EQUAL 0)
    message(FATAL_ERROR "the generator accepted ${CASE}/en.po")
  endif()
  if(EXISTS ${header})
    message(FATAL_ERROR "a header was written for a refused translation")
  endif()
  if(NOT err MATCHES "${EXPECT_MESSAGE}")
    message(FATAL_ERROR "the message lacks \"${EXPECT_MESSAGE}\":\n${err}")
  endif()
endif()
