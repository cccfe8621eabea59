#ifndef VANTREL_LOGSTREAM_H
#define VANTREL_LOGSTREAM_H

#include <ostream>
#include <sstream>

// Composes one entry of the program log piece by piece with the usual stream operators; streaming
// a Flush ends it (logS << "offset " << x << LogStream::Flush()).
class LogStream : public std::stringstream {
 public:
  struct Flush {};

  // Hands the text composed so far to diag as one entry (only while the program log exists, see
  // writeLog.h) and starts empty again either way.
  void endEntry();
};

// Ends the entry of a LogStream; on any other stream it does nothing.
std::ostream& operator<<(std::ostream& stream, LogStream::Flush);

// Each thread composes in its own stream, so entries of different threads never mix.
extern thread_local LogStream logS;

#endif
