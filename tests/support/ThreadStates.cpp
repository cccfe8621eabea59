/*
 * Reads the state of this process's threads from /proc/self/task and builds bounded waits on it.
 * Each reader takes one snapshot of a thread's file, and the wait functions repeat such readings
 * through boundedwait::waitUntil until their condition holds or the time runs out. A thread whose
 * file cannot be read gives 0, -1 or NOT_WAITING, depending on the reader.
 */
#include "ThreadStates.h"

#include "BoundedWait.h"

#include <dirent.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

namespace threadstates {

pid_t currentThreadId() { return static_cast<pid_t>(syscall(SYS_gettid)); }

std::set<pid_t> threadIds() {
  static const bool warmedUp = [] {
    std::thread([] {}).join();
    return true;
  }();
  (void)warmedUp;
  std::set<pid_t> ids;
  DIR* tasks = opendir("/proc/self/task");
  if (!tasks) return ids;
  while (const dirent* entry = readdir(tasks)) {
    if (entry->d_name[0] != '.') ids.insert(static_cast<pid_t>(std::atoi(entry->d_name)));
  }
  closedir(tasks);
  return ids;
}

pid_t startedSince(const std::set<pid_t>& earlier) {
  pid_t started = 0;
  for (const pid_t id : threadIds()) {
    if (earlier.count(id)) continue;
    if (started) return 0;
    started = id;
  }
  return started;
}

// The stat line is "<id> (<name>) <state> ...", and the name may hold spaces and parentheses. A
// thread on its way out (dead or zombie) counts as ended.
char stateOf(pid_t thread) {
  std::ifstream stat("/proc/self/task/" + std::to_string(thread) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return 0;
  // Searching from the end skips parentheses inside the name: in "7 (a) b) S 1" the last one is at
  // index 7, and the state S stands two further on, at 9.
  const size_t nameEnd = line.rfind(')');
  const char state = nameEnd == std::string::npos || nameEnd + 2 >= line.size() ? 0 : line[nameEnd + 2];
  return state == 'Z' || state == 'X' ? 0 : state;
}

bool waitUntilAsleep(pid_t thread, double seconds) {
  char state = 0;
  // The wait also stops when the thread has ended, so the last letter read, kept in state, decides
  // the result.
  boundedwait::waitUntil([&] { return (state = stateOf(thread)) == 'S' || state == 0; }, seconds);
  return state == 'S';
}

long sleepsOf(pid_t thread) {
  std::ifstream status("/proc/self/task/" + std::to_string(thread) + "/status");
  const std::string key = "voluntary_ctxt_switches:";
  for (std::string line; std::getline(status, line);) {
    if (line.compare(0, key.size(), key) == 0) return std::atol(line.c_str() + key.size());
  }
  return -1;
}

bool waitForSleeps(pid_t thread, long before, long more, double seconds) {
  // With before at 10 and more at 2 this holds from a count of 12. An ended thread reads as -1, so
  // the wait then runs to its time limit.
  return boundedwait::waitUntil([&] { return sleepsOf(thread) >= before + more; }, seconds);
}

bool waitUntilGone(pid_t thread, double seconds) {
  return boundedwait::waitUntil([&] { return stateOf(thread) == 0; }, seconds);
}

// The syscall file holds the call's number and its six arguments in hexadecimal, or "running".
long waitLimitMsOf(pid_t thread) {
  std::ifstream file("/proc/self/task/" + std::to_string(thread) + "/syscall");
  long call = -1;
  uint64_t args[6] = {};
  // The call number is decimal, the arguments after it hexadecimal. The word "running" fails the
  // first read and with it all later ones, so one check after the loop is enough.
  file >> call >> std::hex;
  for (uint64_t& arg : args) file >> arg;
  if (!file) return NOT_WAITING;
  const auto milliseconds = [](uint64_t arg) {
    // The time-out is a 32-bit int in a 64-bit register, so only the low half counts: 0xffffffff
    // becomes -1 and means no limit, 0x5dc becomes 1500.
    const int ms = static_cast<int>(static_cast<uint32_t>(arg));
    return ms < 0 ? NO_LIMIT : ms;
  };
  switch (call) {
    case SYS_poll: return milliseconds(args[2]);
    case SYS_epoll_wait:
    case SYS_epoll_pwait: return milliseconds(args[3]);
    // Here and for the futex the argument is a pointer to the time-out, not a duration: null means
    // none, and otherwise the length stays unknown.
    case SYS_ppoll: return args[2] == 0 ? NO_LIMIT : LIMITED;
    case SYS_futex: return args[3] == 0 ? NO_LIMIT : LIMITED;
    case SYS_read:
    case SYS_recvfrom:
    case SYS_accept:
    case SYS_accept4: return NO_LIMIT;
    case SYS_nanosleep:
    case SYS_clock_nanosleep: return LIMITED;
    default: return NOT_WAITING;
  }
}

bool waitUntilAsleepForGood(pid_t thread, double seconds) {
  return boundedwait::waitUntil([&] { return stateOf(thread) == 'S' && waitLimitMsOf(thread) == NO_LIMIT; }, seconds);
}

bool waitUntilAsleepLongerThan(pid_t thread, long ms, double seconds) {
  // The special results are negative, so for an ms of 0 or more only a poll or epoll wait with a
  // finite limit passes: 5000 is above 1000, NO_LIMIT is not.
  return boundedwait::waitUntil([&] { return stateOf(thread) == 'S' && waitLimitMsOf(thread) > ms; }, seconds);
}

}  // namespace threadstates
