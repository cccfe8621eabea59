#include "launchProgram.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

extern char** environ;

namespace {

// The child's end as the thread that collects it tells the one that waits for it.
struct ChildEnd {
  std::mutex mutex;
  std::condition_variable told;
  // The collecting thread is done; the child ended when it could be collected.
  bool done = false;
  bool ended = false;
  int exitCode = 0;
};

int exitCodeOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : 0;
}

}  // namespace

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

LaunchOutcome launchProgramWithin(const std::vector<std::string>& arguments, unsigned waitMs) {
  LaunchOutcome outcome;
  pid_t child = 0;
  outcome.startError = spawnProgram(arguments, child);
  if (outcome.startError != 0) return outcome;
  // Shared with the collecting thread, which may outlive this call.
  auto end = std::make_shared<ChildEnd>();
  std::thread([child, end] {
    int status = 0;
    const bool collected = waitpid(child, &status, 0) == child;
    const std::lock_guard<std::mutex> lock(end->mutex);
    end->done = true;
    end->ended = collected;
    end->exitCode = exitCodeOf(status);
    end->told.notify_all();
  }).detach();
  std::unique_lock<std::mutex> lock(end->mutex);
  end->told.wait_for(lock, std::chrono::milliseconds(waitMs), [&end] { return end->done; });
  outcome.ended = end->ended;
  outcome.exitCode = end->exitCode;
  return outcome;
}
