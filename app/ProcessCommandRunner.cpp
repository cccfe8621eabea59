/*
 * Runs a program, waits for it and folds the outcome into one integer.
 */
#include "ProcessCommandRunner.h"

#include "launchProgram.h"

#include <sys/wait.h>

#include <cerrno>

namespace {

constexpr int NOT_STARTED = 127;

}  // namespace

int ProcessCommandRunner::run(const std::vector<std::string>& arguments) {
  pid_t child = 0;
  if (spawnProgram(arguments, child) != 0) return NOT_STARTED;
  int status = 0;
  // A signal can interrupt the wait while the child still runs, so EINTR means wait again.
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return NOT_STARTED;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // A child killed by signal 9 gives 137.
  return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : NOT_STARTED;
}
