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

// How a program started by launchProgramWithin went within its wait.
struct LaunchOutcome {
  // 0 when the program started, else the error number.
  int startError = 0;
  // Whether it ended within the wait, and then its exit code (128 + the signal that ended it).
  bool ended = false;
  int exitCode = 0;
  // It could not be started, or it ended with a failure within the wait.
  bool failed() const { return startError != 0 || (ended && exitCode != 0); }
};
// Starts the program as launchProgram does and waits up to waitMs for it to end, so that a program
// that fails at once (an opener that finds nothing to open with) is known to have failed; one still
// running when the wait is over counts as started. The wait sleeps until the child ends or the time
// is up; its end is collected in the background either way.
LaunchOutcome launchProgramWithin(const std::vector<std::string>& arguments, unsigned waitMs);

#endif
