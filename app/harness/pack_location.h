#pragma once
// Where the executable finds its asset pack when --assets names none.
//
// The build tree's executable plays the pack its build generated: that folder is compiled in.
// The installed executable is linked from the same objects with the way from its own folder to
// the installed pack instead ("../share/earclinic"), so it carries no path of the tree that
// built it and reads nothing there, wherever the tree is and whatever is left in it. An
// explicit --assets always wins.
//
//     const std::string exe = earclinic::harness::executablePath(argv[0]);
//     const std::string pack = earclinic::harness::packBeside(exe, "../share/earclinic");

#include <string>

namespace earclinic::harness {

/// The running executable's absolute path with every link followed (the kernel's own record of
/// it, else argv0 when that names a path); "" when neither can be resolved.
std::string executablePath(const char* argv0);

/// The folder `relative` leads to from the folder holding the executable `exe`, made absolute
/// and normal: "/opt/game/bin/earclinic" and "../share/earclinic" give
/// "/opt/game/share/earclinic".
std::string packBeside(const std::string& exe, const std::string& relative);

} // namespace earclinic::harness
