# A CPack pre-build script: Debian keeps games' executables in /usr/games, so the package moves
# the game there from the bin/ that `cmake --install` uses. The way from the executable to its
# pack, ../share/earclinic, is the same from either folder, so the game built for bin/ finds
# its pack from games/ too.
set(root "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT EXISTS "${root}/bin/earclinic")
  message(FATAL_ERROR "the package has no ${root}/bin/earclinic to move to games/")
endif()
file(RENAME "${root}/bin" "${root}/games")
