# Plays one repository script headless; it must exit 0.
#   -DEXE=... -DSCRIPT=... -DNAME=name -DPACK=dir -DOUT=dir [-DEXTRA=a|b]
# Writes OUT/NAME.jsonl and the shots into OUT/shots/NAME.
# Skipped (see SKIP_REGULAR_EXPRESSION) while the build has not generated an asset pack.
if(NOT EXISTS ${PACK}/manifest.tsv)
  message("skipped: no asset pack at ${PACK}")
  return()
endif()
string(REPLACE "|" ";" extra "${EXTRA}")
execute_process(COMMAND ${EXE} --headless --script ${SCRIPT} --assets ${PACK}
                        --trace ${OUT}/${NAME}.jsonl --shots ${OUT}/shots/${NAME} ${extra}
                RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${SCRIPT} exited with ${status}:\n${err}")
endif()
