#include "iata2icao.h"

#include "iata2icaoPairs.h"
#include "stringUtils.h"

namespace {

// The longest code of the table; a longer text is no code, and a text this short lives inside the
// string itself, so its upper-cased copy allocates nothing.
constexpr size_t MAX_CODE_LENGTH = 3;

std::unordered_map<std::string, std::string> buildTable() {
  std::unordered_map<std::string, std::string> table;
  for (size_t i = 0; i < iata2icaoPairCount; ++i) table.emplace(iata2icaoPairs[i].iata, iata2icaoPairs[i].icao);
  return table;
}

}  // namespace

const std::unordered_map<std::string, std::string> iata2icao = buildTable();

const std::string& getICAOForIATACode(const std::string& iata) {
  static const std::string none;
  if (iata.size() > MAX_CODE_LENGTH) return none;
  // The table's codes are upper case.
  const auto found = iata2icao.find(convertStringToUpper(iata));
  return found == iata2icao.end() ? none : found->second;
}
