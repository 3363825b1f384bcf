# Plays one repository script headless; it must exit 0.
#   -DEXE=... -DSCRIPT=... -DPACK=dir -DOUT=dir [-DEXTRA=a|b]
# Skipped (see SKIP_REGULAR_EXPRESSION) while the build has not generated an asset pack.
if(NOT EXISTS ${PACK}/manifest.tsv)
  message("skipped: no asset pack at ${PACK}")
  return()
endif()
get_filename_component(name ${SCRIPT} NAME_WE)
string(REPLACE "|" ";" extra "${EXTRA}")
execute_process(COMMAND ${EXE} --headless --script ${SCRIPT} --assets ${PACK}
                        --trace ${OUT}/${name}.jsonl --shots ${OUT}/shots/${name} ${extra}
                RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${SCRIPT} exited with ${status}:\n${err}")
endif()
