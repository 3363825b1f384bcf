// Running the external encoders (espeak-ng, oggenc) without a shell.
#pragma once

#include <string>
#include <vector>

namespace ag {

/// Runs `argv` (argv[0] searched in PATH) with stdout and stderr sent to /dev/null and waits
/// for it. Returns its exit status, or -1 when it could not be started.
int runProgram(const std::vector<std::string>& argv);

} // namespace ag
