#include "Logger.h"

#include "writeLog.h"

#include <cstdio>
#include <utility>

Logger::Logger(std::string directory) {
  logger = this;
  if (directory.empty() || (directory.back() != '/' && directory.back() != '\\')) directory += '/';
  fileNames.push_back(directory + "log.txt");
  // A log that cannot be opened loses its file copies silently; the console still shows them.
  streams.push_back(std::make_unique<std::ofstream>(fileNames.back(), std::ios::out | std::ios::trunc));
  log(directory, TO_BOTH);
}

Logger::~Logger() {
  if (logger == this) logger = nullptr;
}

void Logger::log(const std::string& text, int flags, int index) {
  std::lock_guard<std::mutex> lock(mutex);
  if ((flags & TO_FILE) && index >= 0 && static_cast<size_t>(index) < streams.size()) {
    std::ofstream& stream = *streams[static_cast<size_t>(index)];
    stream << text;
    stream.flush();
  }
  if (flags & TO_CONSOLE) logStringConsole(text);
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
