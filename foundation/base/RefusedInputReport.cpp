/*
 * Counts refusals under one mutex and writes a log line for the first, then for one that comes
 * once the period has passed since the last line. The others gather in untold, which the next line
 * or the destructor reports and resets.
 */
#include "RefusedInputReport.h"

#include "diagnostics.h"
#include "timing.h"

#include <cstdarg>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

std::string refusalReasonOf(const char* format, va_list args) {
  // vsnprintf uses up the list it is given, so the measuring pass runs on a copy and args stays
  // fresh for the second.
  va_list measure;
  va_copy(measure, args);
  const int length = std::vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  if (length <= 0) return std::string();
  std::vector<char> text(static_cast<size_t>(length) + 1);
  std::vsnprintf(text.data(), text.size(), format, args);
  return std::string(text.data(), static_cast<size_t>(length));
}

}  // namespace

RefusedInputReport::RefusedInputReport(std::string reader, double periodSeconds)
    : reader(std::move(reader)), period(periodSeconds) {}

RefusedInputReport::~RefusedInputReport() {
  std::lock_guard<std::mutex> lock(mutex);
  if (untold > 0) tellUntold(std::string());
}

bool RefusedInputReport::refuse(const char* format, ...) {
  std::lock_guard<std::mutex> lock(mutex);
  const double now = getSecs();
  ++refusals;
  const bool first = refusals == 1;
  if (!first) {
    // Counted before the period check, so the refusal being told is included: three held back and
    // then one told reads "4 more times".
    ++untold;
    if (now - lastToldAt < period) return false;
  }
  va_list args;
  va_start(args, format);
  const std::string reason = refusalReasonOf(format, args);
  va_end(args);
  if (first) {
    diag("%s refused input: %s (further refusals are counted and told at most every %.0f s)\n", reader.c_str(),
         reason.c_str(), period);
  } else {
    tellUntold(reason);
  }
  lastToldAt = now;
  return true;
}

uint64_t RefusedInputReport::total() const {
  std::lock_guard<std::mutex> lock(mutex);
  return refusals;
}

// Both callers already hold the mutex, which is not recursive, so this must not lock it.
void RefusedInputReport::tellUntold(const std::string& example) {
  const double seconds = getSecs() - lastToldAt;
  diag("%s refused input %llu more time%s in %.0f s%s%s\n", reader.c_str(), static_cast<unsigned long long>(untold),
       untold == 1 ? "" : "s", seconds, example.empty() ? "" : ", the last: ", example.c_str());
  untold = 0;
}
