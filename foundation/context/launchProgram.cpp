#include "launchProgram.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <thread>

extern char** environ;

int spawnProgram(const std::vector<std::string>& arguments, pid_t& child) {
  if (arguments.empty()) return EINVAL;
  std::vector<std::string> copies = arguments;
  std::vector<char*> argv;
  for (std::string& argument : copies) argv.push_back(argument.data());
  argv.push_back(nullptr);
  return posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ);
}

int launchProgram(const std::vector<std::string>& arguments) {
  pid_t child = 0;
  const int result = spawnProgram(arguments, child);
  if (result != 0) return result;
  // Collected so that it leaves no zombie; the caller does not wait for it.
  std::thread([child] {
    int status = 0;
    waitpid(child, &status, 0);
  }).detach();
  return 0;
}
