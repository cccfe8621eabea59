#ifndef VANTREL_LAUNCHPROGRAM_H
#define VANTREL_LAUNCHPROGRAM_H

#include <sys/types.h>

#include <string>
#include <vector>

// Starts a program in the background with the given arguments (the program's name first, looked up
// on the search path), never through a shell, so no argument is ever read as a command. The child's
// end is collected in the background. Returns 0 when the program started, else the error number.
int launchProgram(const std::vector<std::string>& arguments);
// Starts the program as launchProgram does and leaves its end to the caller, who waits for child.
// Returns 0 when the program started, else the error number.
int spawnProgram(const std::vector<std::string>& arguments, pid_t& child);

#endif
