# Runs PROGRAM with INPUT on standard input in WORKDIR and compares its
# standard output with the file EXPECTED; on a difference shows both.
execute_process(COMMAND ${PROGRAM}
  INPUT_FILE ${INPUT}
  OUTPUT_VARIABLE actual
  ERROR_VARIABLE errors
  RESULT_VARIABLE status
  WORKING_DIRECTORY ${WORKDIR}
  TIMEOUT 120)
file(READ ${EXPECTED} expected)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} exited with ${status}\n${errors}")
endif()
if(NOT actual STREQUAL expected)
  get_filename_component(name ${INPUT} NAME_WE)
  set(actual_file ${WORKDIR}/${name}.actual)
  file(WRITE ${actual_file} "${actual}")
  execute_process(COMMAND diff -u ${EXPECTED} ${actual_file} OUTPUT_VARIABLE difference)
  message(FATAL_ERROR "output differs from ${EXPECTED}:\n${difference}")
endif()
