#ifndef VANTREL_JSONDOCUMENTREADER_H
#define VANTREL_JSONDOCUMENTREADER_H

#include "paddedText.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class IRPCValue;
class JSONNumberParser;
class JSONStringParser;

// Reads an array or object that lies whole in the text it is given, by recursive descent: several
// times faster than the state machine's step per character, with the same tree as the result. It
// reads only the plain case and gives up on anything else (a text that ends inside the value, any
// error, nesting beyond the limit, an object with many members), keeping nothing; the state machine
// then reads the text as before, so every code and error stays its own.
class JSONDocumentReader {
 public:
  // The scalar readers are the state machine's, reused between values.
  JSONDocumentReader(JSONStringParser& string, JSONNumberParser& number) : string(string), number(number) {}
  JSONDocumentReader(const JSONDocumentReader&) = delete;
  JSONDocumentReader& operator=(const JSONDocumentReader&) = delete;

  // The container whose opening bracket is at p, with p moved past its closing bracket; null, with
  // p unchanged, when the reader gives up.
  IRPCValue* read(const char*& p, const char* end);
  // Gives back buffers that unusually large texts have grown.
  void trim();

 private:
  // A member read but not yet stored: its name lies in the text, or in escapedNames when escapes
  // made it differ from the text.
  using PendingMember = std::pair<std::string_view, IRPCValue*>;

  // What a reader of one value read: the value, null when the reader gave up, and where the text
  // goes on after it. Returned in two registers, so the position is not kept in memory between
  // the readers.
  struct Read {
    const char* next;
    IRPCValue* value;
  };

  // Each reader starts on the first character of what it reads.
  Read readValue(const char* p);
  Read readString(const char* p);
  Read readToken(const char* p);
  Read readArray(const char* p);
  Read readObject(const char* p);
  // The rest of a container after its opening bracket: where the text goes on after its closing
  // one, null when the reader gave up.
  const char* readElements(const char* p);
  const char* readMembers(const char* p, size_t first);
  // The text of the string whose opening quote is at p: where the text goes on after its closing
  // quote, null when the text ends first. The text lies in the given text when it has no escape.
  const char* readText(const char* p, std::string_view& text);
  const char* readEscapedText(const char* p, std::string_view& text);
  // Whether the text that readText found after quote lies in the given text.
  bool inText(std::string_view text, const char* quote) const { return text.data() > quote && text.data() <= end; }
  // Whether kPaddedTextBytes may be read from the start of a text no longer than that: not when it
  // starts in the given text's last bytes. Told by addresses, for texts in other buffers too.
  bool paddedReadable(std::string_view text) const {
    const uintptr_t at = reinterpret_cast<uintptr_t>(text.data());
    const uintptr_t last = reinterpret_cast<uintptr_t>(end);
    return text.size() > kPaddedTextBytes || at > last || last - at >= kPaddedTextBytes;
  }
  // A copy of a name with escapes, kept until the text is read, with kPaddedTextBytes to be read from
  // its start.
  std::string_view keepName(std::string_view name);
  // The first character at or after p that is not whitespace; null when the text ends first. Most
  // texts have none between their tokens, which is told by one comparison.
  const char* skipSpace(const char* p) const {
    if (p < end && static_cast<unsigned char>(*p) > ' ') return p;
    return skipSpaceRun(p);
  }
  const char* skipSpaceRun(const char* p) const;
  // The start of the token after the separator at p, when a token follows it at once, as in most
  // texts; else null, and afterSeparatorRun looks at whitespace around it too.
  const char* afterSeparator(const char* p, char separator) const {
    return end - p > 1 && *p == separator && static_cast<unsigned char>(p[1]) > ' ' ? p + 1 : nullptr;
  }
  const char* afterSeparatorRun(const char* p, char separator) const;

  JSONStringParser& string;
  JSONNumberParser& number;
  const char* end = nullptr;
  size_t depth = 0;
  // A list of elements beyond this many (256 KiB) is given back by trim rather than kept for the next
  // text: growing it again for every large array costs more than its memory is worth.
  static constexpr size_t keptElements = 32 * 1024;

  // What the open containers have read, innermost last, kept from one text to the next: a
  // container gets a block of its exact size when it closes and takes its part off the end.
  std::vector<IRPCValue*> elements;
  std::vector<PendingMember> members;
  // A deque, so that the names it holds stay where they are as it grows.
  std::deque<std::string> escapedNames;
};

#endif
