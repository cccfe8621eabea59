#include "Logger.h"

#include "programVersion.h"
#include "writeLog.h"

#include <cstdio>
#include <utility>

namespace {

// The text as one log line: its final line ends become exactly one; empty when nothing else is left.
std::string asLine(const std::string& text) {
  const size_t end = text.find_last_not_of("\r\n");
  if (end == std::string::npos) return std::string();
  return text.substr(0, end + 1) + '\n';
}

}  // namespace

Logger::Logger(std::string directory) {
  logger = this;
  if (directory.empty() || (directory.back() != '/' && directory.back() != '\\')) directory += '/';
  fileNames.push_back(directory + "log.txt");
  // Replaces the log of the run before last; without a previous log there is nothing to keep.
  std::rename(fileNames.back().c_str(), (directory + "log.old.txt").c_str());
  // A log that cannot be opened loses its file copies silently; the console still shows them.
  streams.push_back(std::make_unique<std::ofstream>(fileNames.back(), std::ios::out | std::ios::trunc));
  log(programVersion, TO_BOTH);
  log(directory, TO_BOTH);
}

Logger::~Logger() {
  if (logger == this) logger = nullptr;
}

void Logger::log(const std::string& text, int flags, int index) {
  const std::string line = asLine(text);
  if (line.empty()) return;
  std::lock_guard<std::mutex> lock(mutex);
  if ((flags & TO_FILE) && index >= 0 && static_cast<size_t>(index) < streams.size()) {
    std::ofstream& stream = *streams[static_cast<size_t>(index)];
    stream << line;
    stream.flush();
  }
  if (flags & TO_CONSOLE) logStringConsole(line);
}

void Logger::log(const char* text, int flags, int index) {
  if (text) log(std::string(text), flags, index);
}

void Logger::log(int value, int flags, int index) { log(std::to_string(value), flags, index); }

void Logger::logStringConsole(const std::string& text) {
  if (text.empty()) return;
  std::fwrite(text.data(), 1, text.size(), stdout);
  if (text.back() != '\n') std::fputc('\n', stdout);
  std::fflush(stdout);
}
