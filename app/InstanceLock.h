#ifndef VANTREL_INSTANCELOCK_H
#define VANTREL_INSTANCELOCK_H

#include <string>

// Keeps other copies of the program away from the files of one folder for as long as it lives: an
// advisory lock (flock) on a lock file there, which the system gives up when the process ends,
// however it ends. The file holds the process id of its holder, for the message of the copy that
// finds it taken.
class InstanceLock {
 public:
  enum Outcome {
    ACQUIRED,        // this copy has the folder
    HELD_ELSEWHERE,  // another copy has it
    NOT_POSSIBLE,    // the lock file cannot be made (the folder is missing or cannot be written)
  };

  InstanceLock() = default;
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // Takes the lock on the file at path, making the file when it is missing.
  Outcome acquire(const std::string& path);
  // The process id the holder wrote into the file; 0 when it cannot be read.
  static long holderOf(const std::string& path);

 private:
  int descriptor = -1;
};

#endif
