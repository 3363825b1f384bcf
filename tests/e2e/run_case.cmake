# Runs the executable once and checks its exit status and what it printed on stderr.
#   -DEXE=... -DARGS=a|b|c -DSTATUS=N -DPATTERN=regex -DPACK=dir [-DNEEDS_PACK=ON]
#   [-DPREPARE=mode -DWORK=dir]
# Cases that run the game are skipped while the build has not generated an asset pack.
# PREPARE builds a broken copy of the asset pack in WORK first:
#   missing_file  the pack without one file its manifest lists
#   corrupt_image the pack with one image start-up needs overwritten by junk
#   unlisted_gone an image start-up needs gone, and gone from the manifest too
#   wrong_size    tree1.png replaced by an image of another size (96 x 96)
#   broken_sounds BG.ogg cut short, Button.wav empty, Cotton.wav text
#   broken_plans  image_plans.txt with a patient out of range on its second line
#   copy          the pack as it is
#   plans_link    plans-link.txt, a link to image_plans.txt, which has lost its last line
#   plans_fifo    plans.fifo, a named pipe
# STILL_LINK=path fails the case unless path is still a symbolic link afterwards.
string(REPLACE "|" ";" args "${ARGS}")
if(NEEDS_PACK AND NOT EXISTS ${PACK}/manifest.tsv)
  message("skipped: no asset pack at ${PACK}")
  return()
endif()
if(PREPARE)
  file(REMOVE_RECURSE ${WORK})
  file(COPY ${PACK}/ DESTINATION ${WORK})
  if(PREPARE STREQUAL "missing_file")
    file(REMOVE ${WORK}/title.png ${WORK}/tree1.png)
  elseif(PREPARE STREQUAL "unlisted_gone")
    file(REMOVE ${WORK}/title.png)
    # Edited as text: a CMake list would garble the names with brackets (sPRAY].png).
    file(READ ${WORK}/manifest.tsv text)
    string(REGEX REPLACE "\ntitle\\.png\t[^\n]*" "" text "${text}")
    file(WRITE ${WORK}/manifest.tsv "${text}")
  elseif(PREPARE STREQUAL "corrupt_image")
    file(WRITE ${WORK}/background_back.png "this is not a PNG")
  elseif(PREPARE STREQUAL "wrong_size")
    file(COPY_FILE ${WORK}/Previous.png ${WORK}/tree1.png)
  elseif(PREPARE STREQUAL "broken_plans")
    file(WRITE ${WORK}/image_plans.txt "MainScreen\t0\ttitle.png\nCharacterSelection\t9\n")
  elseif(PREPARE STREQUAL "plans_link")
    file(READ ${WORK}/image_plans.txt text)
    string(REGEX REPLACE "[^\n]*\n$" "" text "${text}")
    file(WRITE ${WORK}/image_plans.txt "${text}")
    file(CREATE_LINK ${WORK}/image_plans.txt ${WORK}/plans-link.txt SYMBOLIC)
  elseif(PREPARE STREQUAL "plans_fifo")
    execute_process(COMMAND mkfifo ${WORK}/plans.fifo COMMAND_ERROR_IS_FATAL ANY)
  elseif(PREPARE STREQUAL "broken_sounds")
    execute_process(COMMAND truncate -s 3000 ${WORK}/BG.ogg COMMAND_ERROR_IS_FATAL ANY)
    file(WRITE ${WORK}/Button.wav "")
    file(WRITE ${WORK}/Cotton.wav "random bytes, not a sound")
  endif()
endif()
execute_process(COMMAND ${EXE} ${args} RESULT_VARIABLE status ERROR_VARIABLE err OUTPUT_VARIABLE out)
if(NOT status EQUAL STATUS)
  message(FATAL_ERROR "exit status ${status}, expected ${STATUS}\nstderr: ${err}\nstdout: ${out}")
endif()
if(NOT err MATCHES "${PATTERN}")
  message(FATAL_ERROR "stderr does not match '${PATTERN}':\n${err}")
endif()
if(STILL_LINK AND NOT IS_SYMLINK ${STILL_LINK})
  message(FATAL_ERROR "${STILL_LINK} is no longer a symbolic link")
endif()
