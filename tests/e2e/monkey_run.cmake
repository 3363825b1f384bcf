# A seeded monkey run must find no fault, and the script it recorded must replay cleanly.
#   -DEXE=... -DEVENTS=n -DSEED=s -DNAME=name -DPACK=dir -DOUT=dir [-DSTART=scene [-DPATIENT=n]]
# Writes OUT/NAME.txt (the record) and prints the monkey's report.
# Skipped (see SKIP_REGULAR_EXPRESSION) while the build has not generated an asset pack.
if(NOT EXISTS ${PACK}/manifest.tsv)
  message("skipped: no asset pack at ${PACK}")
  return()
endif()
set(record ${OUT}/${NAME}.txt)
set(start_args)
if(START)
  set(start_args --start ${START})
  if(PATIENT)
    list(APPEND start_args --patient ${PATIENT})
  endif()
endif()
execute_process(COMMAND ${EXE} --headless --monkey ${EVENTS} --seed ${SEED} --assets ${PACK}
                        --record ${record} ${start_args}
                RESULT_VARIABLE status OUTPUT_VARIABLE report ERROR_VARIABLE err)
message("${report}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the monkey (${EVENTS} events, seed ${SEED}) exited with ${status}:\n${err}"
                      "replay: ${EXE} --headless --script ${record} --seed ${SEED} --assets ${PACK} ${start_args}")
endif()
if(NOT report MATCHES "monkey: ${EVENTS} events sent" OR NOT report MATCHES "events per scene")
  message(FATAL_ERROR "the monkey did not report its ${EVENTS} events:\n${report}")
endif()
execute_process(COMMAND ${EXE} --headless --script ${record} --seed ${SEED} --assets ${PACK}
                        ${start_args}
                RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the monkey's record ${record} does not replay (status ${status}):\n${err}")
endif()
