#include "iata2icao.h"

#include "iata2icaoPairs.h"

namespace {

std::unordered_map<std::string, std::string> buildTable() {
  std::unordered_map<std::string, std::string> table;
  for (size_t i = 0; i < iata2icaoPairCount; ++i) table.emplace(iata2icaoPairs[i].iata, iata2icaoPairs[i].icao);
  return table;
}

}  // namespace

const std::unordered_map<std::string, std::string> iata2icao = buildTable();

const std::string& getICAOForIATACode(const std::string& iata) {
  static const std::string none;
  const auto found = iata2icao.find(iata);
  return found == iata2icao.end() ? none : found->second;
}
