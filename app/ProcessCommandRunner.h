#ifndef VANTREL_PROCESSCOMMANDRUNNER_H
#define VANTREL_PROCESSCOMMANDRUNNER_H

#include "ICommandRunner.h"

// Starts the program as a child process and waits for its end. A program that cannot be started
// gives 127, one ended by a signal 128 plus the signal's number.
class ProcessCommandRunner : public ICommandRunner {
 public:
  int run(const std::vector<std::string>& arguments) override;
};

#endif
