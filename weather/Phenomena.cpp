/*
 * Maps two-letter weather codes to a category and row, and such a pair back to English text. Both
 * directions read the same tables: findCode through an index built from them on its first call,
 * getTranslation through a bounds-checked row lookup. The order of tables and rows is the
 * numbering that Data carries, so it must match the enums in the header.
 */
#include "Phenomena.h"

#include <cstring>
#include <iterator>

namespace Phenomena {
namespace {

struct Row {
  const char* code;
  const char* text;
};

// findCode never yields Light, Moderate or Heavy, whose codes are not two letters long; VC and RE
// it does find.
const Row intensityRows[] = {{"-", "light"}, {"", "moderate"}, {"+", "heavy"}, {"VC", "in vicinity"}, {"RE", "recent"}};
const Row descriptorRows[] = {{"MI", "shallow"},      {"PR", "partial"},      {"BC", "patches"},
                              {"DR", "low drifting"}, {"BL", "blowing"},      {"SH", "shower"},
                              {"TS", "thunderstorm"}, {"FZ", "freezing"},     {"WS", "wind shear"}};
const Row precipitationRows[] = {{"DZ", "drizzle"},     {"RA", "rain"},       {"SN", "snow"},
                                 {"SG", "snow grains"}, {"IC", "ice crystals"}, {"PL", "ice pellets"},
                                 {"GR", "hail"},        {"GS", "small hail"},  {"UP", "unknown precipitation"}};
const Row obscurationRows[] = {{"BR", "mist"}, {"FG", "fog"},   {"FU", "smoke"}, {"VA", "volcanic ash"},
                               {"DU", "widespread dust"}, {"SA", "sand"}, {"HZ", "haze"}, {"PY", "spray"}};
const Row otherRows[] = {{"PO", "dust/sand whirls"}, {"SQ", "squalls"}, {"FC", "funnel cloud tornado waterspout"},
                         {"SS", "sandstorm"}, {"DS", "duststorm"}};

struct Table {
  const Row* rows;
  int size;
};

// Indexed by Category: a table added or moved here needs the same change in that enum.
const Table tables[] = {{intensityRows, static_cast<int>(std::size(intensityRows))},
                        {descriptorRows, static_cast<int>(std::size(descriptorRows))},
                        {precipitationRows, static_cast<int>(std::size(precipitationRows))},
                        {obscurationRows, static_cast<int>(std::size(obscurationRows))},
                        {otherRows, static_cast<int>(std::size(otherRows))}};

const Row* rowOf(const Data& data) {
  // Also catches the category -1 that marks an empty index slot.
  if (data.category < 0 || data.category >= static_cast<int>(std::size(tables))) return nullptr;
  const Table& table = tables[data.category];
  if (data.index < 0 || data.index >= table.size) return nullptr;
  return &table.rows[data.index];
}

}  // namespace

const char* Data::getTranslation() const {
  const Row* row = rowOf(*this);
  return row ? row->text : "";
}

namespace {

constexpr int letters = 26;

// The record of every two-letter code, by its letters; category -1 where there is none.
struct CodeIndex {
  Data records[letters * letters];

  CodeIndex() {
    for (Data& record : records) record = Data{0, -1};
    for (int category = 0; category < static_cast<int>(std::size(tables)); ++category) {
      for (int index = 0; index < tables[category].size; ++index) {
        const char* code = tables[category].rows[index].code;
        // RA is row 1 of category 2: R is 17 and A is 0, so slot 17 * 26 + 0 = 442 gets {1, 2}.
        // Shorter codes are skipped.
        if (std::strlen(code) == 2) records[(code[0] - 'A') * letters + (code[1] - 'A')] = Data{index, category};
      }
    }
  }
};

}  // namespace

bool findCode(char first, char second, Data& data) {
  static const CodeIndex codes;
  // Keeps digits, signs and lower case from reaching a wrong slot or one outside the array.
  if (first < 'A' || first > 'Z' || second < 'A' || second > 'Z') return false;
  const Data& record = codes.records[(first - 'A') * letters + (second - 'A')];
  // The caller's data stays as it was when the code is unknown.
  if (record.category < 0) return false;
  data = record;
  return true;
}

}  // namespace Phenomena
