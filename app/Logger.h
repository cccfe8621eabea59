#ifndef VANTREL_LOGGER_H
#define VANTREL_LOGGER_H

#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// The program log: "log.txt" in the log directory, plus a copy of every entry on standard output.
// Every start begins a new log.txt and keeps the previous one as "log.old.txt", so the evidence of a
// run that ended badly survives the next start; an empty log.txt (a run whose log could not be
// written) never replaces the kept one. The log begins with the program's version and the directory.
// Each entry is the text given, with its line ends at the end replaced by exactly one (an entry of
// nothing but line ends is dropped), every line of it led by the local time of day to the millisecond
// ("14:03:27.512 "), flushed at once. Any thread may log; one entry is written whole under the lock. A log
// file that cannot be written (full storage) is noted once, for the program to tell the user.
class Logger {
 public:
  enum Flags { TO_FILE = 1, TO_CONSOLE = 2, TO_BOTH = 3 };

  // The directory gets a final "/" when it has none.
  explicit Logger(std::string directory);
  ~Logger();
  Logger(const Logger&) = delete;
  Logger& operator=(const Logger&) = delete;

  // index selects the log file; 0 is log.txt. A null text writes nothing.
  void log(const std::string& text, int flags, int index = 0);
  void log(const char* text, int flags, int index = 0);
  void log(int value, int flags, int index = 0);

  // The first time log.txt could not be written, what the user is told of it; empty before and
  // ever after.
  std::wstring takeWriteFailure();

  // Prints the text with a final line end (unless it has one) and flushes; empty prints nothing.
  static void logStringConsole(const std::string& text);
  // "14:03:27.512 ": the local time of day of an entry.
  static std::string timeOfDay();

 private:
  void noteFailure(int error);

  std::mutex mutex;
  std::vector<std::unique_ptr<std::ofstream>> streams;
  std::vector<std::string> fileNames;
  // 0 while the file is written; the error of the first failed write, then -1 once told.
  int writeError = 0;
};

#endif
