# Runs EXE with ARGS (a ;-list) and checks its exit code is exactly CODE and
# that one line of its output (stdout and stderr) is exactly MESSAGE. A crash
# or any other exit code fails.
execute_process(COMMAND ${EXE} ${ARGS} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
set(all "${out}${err}")
if(NOT "${rc}" STREQUAL "${CODE}")
  message(FATAL_ERROR "${EXE} exited with \"${rc}\", expected ${CODE}:\n${all}")
endif()
string(FIND "\n${all}\n" "\n${MESSAGE}\n" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${EXE} did not say: ${MESSAGE}\nIt said:\n${all}")
endif()
