/*
 * Turns a value into text and passes it to diagText while a logger exists and a flag in
 * Logger::TO_BOTH is set; index is ignored.
 */
#include "writeLog.h"

#include "Logger.h"
#include "diagnostics.h"

Logger* logger = nullptr;

namespace {

void send(const std::string& text, int flags) {
  if (logger && (flags & Logger::TO_BOTH)) diagText(text);
}

}  // namespace

template <>
void writeLog<const char*>(const char* value, int flags, int) {
  // Building a std::string from a null pointer is undefined, so null stops here.
  if (value) send(value, flags);
}

template <>
void writeLog<int>(int value, int flags, int) {
  send(std::to_string(value), flags);
}

template <>
void writeLog<std::string>(std::string value, int flags, int) {
  send(value, flags);
}
