# Runs PROGRAM with INPUT on standard input in WORKDIR and compares its
# standard output with the file EXPECTED; on a difference shows both. Where
# NAME.sav stands beside NAME.in, the file NAME.sav that the program writes
# in WORKDIR must equal it too.
get_filename_component(name ${INPUT} NAME_WE)
get_filename_component(dir ${INPUT} DIRECTORY)
file(REMOVE ${WORKDIR}/${name}.sav)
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
  set(actual_file ${WORKDIR}/${name}.actual)
  file(WRITE ${actual_file} "${actual}")
  execute_process(COMMAND diff -u ${EXPECTED} ${actual_file} OUTPUT_VARIABLE difference)
  message(FATAL_ERROR "output differs from ${EXPECTED}:\n${difference}")
endif()
if(EXISTS ${dir}/${name}.sav)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${dir}/${name}.sav ${WORKDIR}/${name}.sav
    RESULT_VARIABLE differs)
  if(differs)
    execute_process(COMMAND diff -u ${dir}/${name}.sav ${WORKDIR}/${name}.sav OUTPUT_VARIABLE difference)
    message(FATAL_ERROR "transcript differs from ${dir}/${name}.sav:\n${difference}")
  endif()
endif()
