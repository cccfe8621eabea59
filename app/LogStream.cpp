/*
 * Gathers streamed pieces in a buffer per thread and passes them to diagText when a Flush arrives.
 */
#include "LogStream.h"

#include "diagnostics.h"
#include "writeLog.h"

#include <string>

thread_local LogStream logS;

void LogStream::endEntry() {
  if (logger) diagText(str());
  str(std::string());
  clear();
}

std::ostream& operator<<(std::ostream& stream, LogStream::Flush) {
  if (auto* log = dynamic_cast<LogStream*>(&stream)) log->endEntry();
  return stream;
}
