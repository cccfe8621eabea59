#include "launchProgram.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <thread>

extern char** environ;

int launchProgram(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return EINVAL;
  std::vector<std::string> copies = arguments;
  std::vector<char*> argv;
  for (std::string& argument : copies) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  const int result = posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ);
  if (result != 0) return result;
  // Collected so that it leaves no zombie; the caller does not wait for it.
  std::thread([child] {
    int status = 0;
    waitpid(child, &status, 0);
  }).detach();
  return 0;
}
