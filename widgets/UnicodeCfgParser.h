#ifndef VANTREL_UNICODECFGPARSER_H
#define VANTREL_UNICODECFGPARSER_H

#include <list>
#include <string>
#include <vector>

namespace irr {
namespace io {
class IFileSystem;
}
}  // namespace irr

// Reads the record text of setup descriptors, language lists, phrase files and label files, from
// text or a file (the syntax: parseCfgRecords).
class UnicodeCfgParser {
 public:
  using Record = std::vector<std::wstring>;

  // fieldCount: at least 1.
  explicit UnicodeCfgParser(unsigned fieldCount);

  // Replaces the result. A surplus field is dropped with one reported line.
  void parse(const std::wstring& text);
  // Decodes the file's UTF-8 bytes ("?" for every broken sequence; a zero byte ends the text) and
  // parses them; false, the result unchanged, when the file cannot be opened.
  bool parseFromUTF8File(irr::io::IFileSystem* fileSystem, const char* path);

  const std::list<Record>& getResult() const { return result; }

 private:
  unsigned fieldCount;
  std::list<Record> result;
};

// The text as a field that reads back as itself: ";", "," and backslash get a backslash before
// them, a line feed becomes backslash and "n".
std::wstring escapeForUnicodeCfgParser(const std::wstring& text);

#endif
