#ifndef VANTREL_ICOMMANDRUNNER_H
#define VANTREL_ICOMMANDRUNNER_H

#include <string>
#include <vector>

// Runs a program with an argument vector (the program's name first, looked up on the search path)
// and waits for it; no argument is ever read by a shell. The program's exit status, or a non-zero
// value when it could not run.
class ICommandRunner {
 public:
  virtual int run(const std::vector<std::string>& arguments) = 0;
  virtual ~ICommandRunner() = default;
};

#endif
