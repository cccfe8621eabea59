#include "Logger.h"

#include "diagnostics.h"
#include "programVersion.h"
#include "utf8.h"
#include "writeLog.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <sys/stat.h>
#include <utility>

namespace {

// The text as one log line: its final line ends become exactly one; empty when nothing else is left.
std::string asLine(const std::string& text) {
  const size_t end = text.find_last_not_of("\r\n");
  if (end == std::string::npos) return std::string();
  return text.substr(0, end + 1) + '\n';
}

// A file with something in it: the log of an earlier run worth keeping.
bool holdsText(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
}

}  // namespace

Logger::Logger(std::string directory) {
  logger = this;
  if (directory.empty() || (directory.back() != '/' && directory.back() != '\\')) directory += '/';
  fileNames.push_back(directory + "log.txt");
  // Replaces the log of the run before last; without a previous log there is nothing to keep.
  if (holdsText(fileNames.back())) std::rename(fileNames.back().c_str(), (directory + "log.old.txt").c_str());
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
  // Every line of the entry carries the time, also the lines inside it.
  const std::string time = timeOfDay();
  std::string entry = time + line;
  for (size_t at = entry.find('\n'); at + 1 < entry.size(); at = entry.find('\n', at + 1)) entry.insert(at + 1, time);
  if ((flags & TO_FILE) && index >= 0 && static_cast<size_t>(index) < streams.size()) {
    std::ofstream& stream = *streams[static_cast<size_t>(index)];
    const bool wasWritable = stream.good();
    errno = 0;
    stream << entry;
    stream.flush();
    if (wasWritable && !stream.good() && index == 0) noteFailure(errno);
  }
  if (flags & TO_CONSOLE) logStringConsole(entry);
}

void Logger::log(const char* text, int flags, int index) {
  if (text) log(std::string(text), flags, index);
}

void Logger::log(int value, int flags, int index) { log(std::to_string(value), flags, index); }

void Logger::noteFailure(int error) {
  if (writeError == 0) writeError = error != 0 ? error : EIO;
}

std::wstring Logger::takeWriteFailure() {
  std::lock_guard<std::mutex> lock(mutex);
  if (writeError <= 0) return std::wstring();
  const std::string reason = errorText(writeError);
  writeError = -1;
  return L"Error: the log " + convertUtf8ToWString(fileNames.front()) + L" cannot be written (" +
         convertUtf8ToWString(reason) + L"). The program goes on; its messages are shown on the console only.";
}

void Logger::logStringConsole(const std::string& text) {
  if (text.empty()) return;
  std::fwrite(text.data(), 1, text.size(), stdout);
  if (text.back() != '\n') std::fputc('\n', stdout);
  std::fflush(stdout);
}

std::string Logger::timeOfDay() {
  timespec now {};
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm local {};
  localtime_r(&now.tv_sec, &local);
  char text[64];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03d ", local.tm_hour, local.tm_min, local.tm_sec,
                static_cast<int>(now.tv_nsec / 1000000));
  return text;
}
