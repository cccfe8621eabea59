#include "InstanceLock.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/file.h>
#include <unistd.h>

InstanceLock::~InstanceLock() {
  if (descriptor >= 0) close(descriptor);
}

InstanceLock::Outcome InstanceLock::acquire(const std::string& path) {
  if (descriptor >= 0) return ACQUIRED;
  // Not handed on to the programs this one starts: they must not keep the folder after it ends.
  const int file = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0660);
  if (file < 0) return NOT_POSSIBLE;
  if (flock(file, LOCK_EX | LOCK_NB) != 0) {
    const bool held = errno == EWOULDBLOCK;
    close(file);
    return held ? HELD_ELSEWHERE : NOT_POSSIBLE;
  }
  const std::string pid = std::to_string(getpid()) + "\n";
  if (ftruncate(file, 0) != 0 || pwrite(file, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
    // The lock holds all the same; only the message of another copy lacks the process id.
  }
  descriptor = file;
  return ACQUIRED;
}

long InstanceLock::holderOf(const std::string& path) {
  std::ifstream file(path);
  long pid = 0;
  file >> pid;
  return file ? pid : 0;
}
