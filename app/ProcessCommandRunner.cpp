#include "ProcessCommandRunner.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

extern char** environ;

namespace {

constexpr int NOT_STARTED = 127;

}  // namespace

int ProcessCommandRunner::run(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return NOT_STARTED;
  std::vector<std::string> copies = arguments;
  std::vector<char*> argv;
  for (std::string& argument : copies) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return NOT_STARTED;
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return NOT_STARTED;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : NOT_STARTED;
}
