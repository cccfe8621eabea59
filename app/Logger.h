#ifndef VANTREL_LOGGER_H
#define VANTREL_LOGGER_H

#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// The program log: "log.txt" in the log directory, plus a copy of every entry on standard output.
// Every start begins a new log.txt and keeps the previous one as "log.old.txt", so the evidence of a
// run that ended badly survives the next start. The log begins with the program's version and the
// directory. Each entry is one line: the text given, with its line ends at the end replaced by
// exactly one (an entry of nothing but line ends is dropped), flushed at once. Any thread may log;
// one entry is written whole under the lock.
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

  // Prints the text with a final line end (unless it has one) and flushes; empty prints nothing.
  static void logStringConsole(const std::string& text);

 private:
  std::mutex mutex;
  std::vector<std::unique_ptr<std::ofstream>> streams;
  std::vector<std::string> fileNames;
};

#endif
