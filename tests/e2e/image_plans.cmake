# The image plans with and without a walkthrough: a scene's plan holds what the scene loaded while
# the script played it (the title's sound button's other picture), never the images of the next
# scene's build made in the frame that left it (those are the next scene's own plan).
#   -DEXE=... -DPACK=dir -DOUT=dir -DSCRIPT=tests/e2e/plans/title_sound_then_play.txt
if(NOT EXISTS ${PACK}/manifest.tsv)
  message("skipped: no asset pack at ${PACK}")
  return()
endif()

function(plan_line file scene out)
  file(STRINGS ${file} lines REGEX "^${scene}\t")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

foreach(kind built played)
  set(args --assets ${PACK} --image-plans ${OUT}/plans_${kind}.txt)
  if(kind STREQUAL played)
    list(APPEND args --script ${SCRIPT})
  endif()
  execute_process(COMMAND ${EXE} ${args} RESULT_VARIABLE status ERROR_VARIABLE err)
  if(NOT status EQUAL 0 OR NOT err STREQUAL "")
    message(FATAL_ERROR "--image-plans (${kind}) exited with ${status}:\n${err}")
  endif()
  plan_line(${OUT}/plans_${kind}.txt MainScreen title_${kind})
  plan_line(${OUT}/plans_${kind}.txt CharacterSelection shelf_${kind})
endforeach()

if(title_built MATCHES "soundof.png")
  message(FATAL_ERROR "the title's build does not load the sound-off picture:\n${title_built}")
endif()
if(NOT title_played MATCHES "\tsoundof.png(\t|$)")
  message(FATAL_ERROR "the title's plan misses what it loaded after its build:\n${title_played}")
endif()
if(title_played MATCHES "Character_0_thumb.png")
  message(FATAL_ERROR "the shelf's build went into the title's plan:\n${title_played}")
endif()
if(NOT shelf_played STREQUAL shelf_built)
  message(FATAL_ERROR "the shelf's plan changed, though the script did nothing there:\n"
                      "${shelf_built}\n${shelf_played}")
endif()
