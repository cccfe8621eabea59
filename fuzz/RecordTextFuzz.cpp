// The record text reader on any UTF-8 input, the first byte choosing 1 to 4 fields a record: every
// record has exactly that many fields, and the records written back with the escape function read
// back the same (but for what the syntax cannot carry: carriage returns and blanks at a field's
// start). Two-field records also fill a phrase table, which must answer for each of its keys.
#include "ConstantLanguagePhrases.h"
#include "FuzzSupport.h"
#include "UnicodeCfgParser.h"
#include "utf8.h"

#include <algorithm>
#include <list>
#include <string>
#include <vector>

namespace {

using Record = UnicodeCfgParser::Record;

std::wstring carried(std::wstring field) {
  field.erase(std::remove(field.begin(), field.end(), L'\r'), field.end());
  field.erase(0, field.find_first_not_of(L" \t"));
  return field;
}

void checkRoundTrip(UnicodeCfgParser& parser, unsigned fields) {
  std::wstring written;
  std::list<Record> expected;
  for (const Record& record : parser.getResult()) {
    if (record.size() != fields) fuzzFailure("a record without the parser's number of fields");
    Record kept;
    for (size_t i = 0; i < record.size(); ++i) {
      written += escapeForUnicodeCfgParser(record[i]) + (i + 1 < record.size() ? L"," : L";");
      kept.push_back(carried(record[i]));
    }
    expected.push_back(kept);
  }
  parser.parse(written);
  if (parser.getResult() != expected)
    fuzzFailure("escaped records read back differently: " + convertWStringToUtf8String(written));
}

void checkPhrases(const std::list<Record>& records) {
  std::vector<ConstantLanguagePhrases::Phrase> pairs;
  for (const Record& record : records) pairs.emplace_back(record[0], record[1]);
  const ConstantLanguagePhrases table(pairs);
  for (const auto& pair : pairs) {
    const std::wstring& start = table.getPhrase(pair.first, nullptr);
    const std::wstring whole = table.getPhrase(pair.first, {L"<1>", L"<2>"}, nullptr);
    if (whole.compare(0, start.size(), start) != 0) fuzzFailure("a text that does not begin with its first part");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const unsigned fields = data[0] % 4 + 1;
  UnicodeCfgParser parser(fields);
  parser.parse(convertUtf8ToWString(std::string(reinterpret_cast<const char*>(data) + 1, size - 1)));
  if (fields == 2) checkPhrases(parser.getResult());
  checkRoundTrip(parser, fields);
  return 0;
}
