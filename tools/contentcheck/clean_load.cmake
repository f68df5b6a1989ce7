# Runs the shipped game headless through SCRIPT (intro, studio, a category,
# an item) and fails when the run exits non-zero or writes any "error:" line:
# the shipped scene and data must load and play with a clean log.
#   cmake -DEXE=atelier -DCONTENT=dir -DSCRIPT=file.atl -DSAVE=dir -P clean_load.cmake
file(REMOVE_RECURSE ${SAVE})
file(MAKE_DIRECTORY ${SAVE})
execute_process(COMMAND ${EXE} --headless --content ${CONTENT} --save-dir ${SAVE}
                        --now 2026-12-23T12:00:00 --online no --memory-mb 4096 --script ${SCRIPT}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
set(all "${out}\n${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "atelier exited with ${rc}:\n${all}")
endif()
string(REGEX MATCHALL "(^|\n)error:[^\n]*" errors "${all}")
if(errors)
  string(REPLACE ";" "" errors "${errors}")
  message(FATAL_ERROR "loading and playing the shipped content logged errors:${errors}")
endif()
