#ifndef VANTREL_JSONSTREAMFRAMER_H
#define VANTREL_JSONSTREAMFRAMER_H

#include "JSONParser.h"

#include <cstddef>
#include <functional>
#include <string>

class IRPCValue;

// Finds JSON values, one after another, in a byte stream by their structure alone: bytes between
// values are skipped, a value starts at "{" or "[" and ends when its brackets are balanced. Every
// byte of a value goes to a JSONParser with the following byte as look-ahead, a run at a time, or
// the whole value at once when one piece of data holds it.
// A closer that does not match its opener ends the value at once as broken, so unbalanced input
// cannot swallow the messages after it; so does nesting deeper than the parser accepts. A value
// longer than the size limit is no longer parsed (it is dropped when it ends), so it cannot
// exhaust memory.
class JSONStreamFramer {
 public:
  using ValueHandler = std::function<void(IRPCValue*)>;

  static const size_t defaultMaxValueBytes = 16 * 1024 * 1024;

  // onValue receives every complete value and owns it; a broken value is reported on the error
  // stream and dropped.
  explicit JSONStreamFramer(ValueHandler onValue, size_t maxValueBytes = defaultMaxValueBytes);

  void feed(const char* data, size_t size);
  // Forgets a half-read value: a new connection starts afresh.
  void reset();

 private:
  enum Mode { OUTSIDE, IN_VALUE, IN_STRING, AFTER_BACKSLASH };
  // How far a scan of value bytes got.
  enum Scan { GOES_ON, CLOSED, BROKEN };

  const char* findStart(const char* p, const char* end);
  // The end of the value whose opening bracket is at p when the parser read it whole, else null.
  const char* readWhole(const char* p, const char* end);
  const char* readValue(const char* p, const char* end);
  const char* scanStructure(const char* p, const char* end, Scan& scan);
  void passOn(const char* p, size_t length, char next);
  // The last bytes of the value, from p on; the parser's code.
  int parseToEnd(const char* p, size_t length);
  void finish(const char* p, size_t length);
  // Hands the parser's complete value on and starts afresh.
  void deliver();
  void drop();

  ValueHandler onValue;
  size_t maxValueBytes;
  JSONParser parser;
  Mode mode = OUTSIDE;
  std::string openers;  // the brackets and braces still open, innermost last
  char pending = 0;     // the last byte read, passed on once its successor is known
  // The value's first byte while it lies in the data being fed and nothing of it is passed on.
  const char* opener = nullptr;
  size_t valueBytes = 0;
  bool parsing = true;  // false once the value has grown beyond the size limit
};

#endif
