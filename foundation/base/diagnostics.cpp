#include "diagnostics.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <locale.h>
#include <mutex>
#include <utility>
#include <vector>

namespace {

std::mutex& sinkMutex() {
  static std::mutex mutex;
  return mutex;
}

DiagnosticsSink& currentSink() {
  static DiagnosticsSink sink;
  return sink;
}

// Numbers in messages keep the classic notation whatever locale the program runs in; every other
// category stays the thread's own. Switches the calling thread only, for as long as the object lives.
class ClassicNumbers {
 public:
  ClassicNumbers() {
    const locale_t current = duplocale(uselocale(nullptr));
    if (!current) return;
    numeric = newlocale(LC_NUMERIC_MASK, "C", current);
    if (!numeric) {
      freelocale(current);
      return;
    }
    previous = uselocale(numeric);
  }
  ~ClassicNumbers() {
    if (!numeric) return;
    uselocale(previous);
    freelocale(numeric);
  }
  ClassicNumbers(const ClassicNumbers&) = delete;
  ClassicNumbers& operator=(const ClassicNumbers&) = delete;

 private:
  locale_t numeric = nullptr;
  locale_t previous = nullptr;
};

// Hands the text to the sink, or writes it to the fallback stream when none is installed.
void deliver(const std::string& text, FILE* fallback) {
  std::lock_guard<std::mutex> lock(sinkMutex());
  if (currentSink()) {
    currentSink()(text);
    return;
  }
  std::fwrite(text.data(), 1, text.size(), fallback);
  std::fflush(fallback);
}

std::string formatted(const char* format, va_list args) {
  const ClassicNumbers classicNumbers;
  va_list measure;
  va_copy(measure, args);
  const int length = std::vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  if (length < 0) return std::string();
  std::vector<char> buffer(static_cast<size_t>(length) + 1);
  std::vsnprintf(buffer.data(), buffer.size(), format, args);
  return std::string(buffer.data(), static_cast<size_t>(length));
}

}  // namespace

void diagText(const std::string& text) { deliver(text, stdout); }

void diag(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string text = formatted(format, args);
  va_end(args);
  if (!text.empty()) deliver(text, stdout);
}

void diagError(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string text = formatted(format, args);
  va_end(args);
  if (!text.empty()) deliver(text, stderr);
}

std::string errorText(int errorNumber) {
  char buffer[256];
  // GNU strerror_r may return a static text instead of filling the buffer.
  return strerror_r(errorNumber, buffer, sizeof(buffer));
}

void diagErrno(const char* what) {
  const int error = errno;
  diag("%s: %s\n", what, errorText(error).c_str());
  errno = error;
}

DiagnosticsSink setDiagnosticsSink(DiagnosticsSink sink) {
  std::lock_guard<std::mutex> lock(sinkMutex());
  return std::exchange(currentSink(), std::move(sink));
}
