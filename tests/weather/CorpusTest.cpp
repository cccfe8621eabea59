// Decodes the real METARs, TAFs and winds-aloft lines of fixtures/corpus with our readers and
// compares them field by field with the decoding of an independent decoder (reference.json). Every
// difference must be listed, with its reason, in fixtures/corpus-differences.txt, and every listed
// difference must still occur.

#include "GroupReader.h"
#include "IRPCValue.h"
#include "JSONParser.h"
#include "Metar.h"
#include "TempDir.h"
#include "WindsReport.h"
#include "changeGroupLines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

namespace {

// Built on the source folder, so the tests find their data from any working directory.
std::string fixture(const std::string& name) {
  return sourceDir() + "/tests/weather/fixtures/" + name;
}

// The caller owns the whole tree. What member() and items() return points into it, so the root has
// to outlive every use of them.
std::unique_ptr<IRPCValue> readJSON(const std::string& path) {
  JSONParser parser;
  parser.parse(TempDir::read(path));
  return std::unique_ptr<IRPCValue>(parser.stealResult());
}

// Null stands for three things alike: the value is not an object, it has no such member, or the
// member is a JSON null. Callers therefore need one check for "the reference says nothing".
const IRPCValue* member(const IRPCValue* object, const char* name) {
  const ObjectValue* o = rpcvalue::as<ObjectValue>(object, IRPCValue::TYPE_OBJECT);
  if (!o) return nullptr;
  const auto it = o->values.find(name);
  return it == o->values.end() || it->second->getType() == IRPCValue::TYPE_NULL ? nullptr : it->second;
}

// The reference's value as text ("-" when absent), so that both sides compare as equal strings.
std::string text(const IRPCValue* value) {
  if (!value) return "-";
  if (auto s = rpcvalue::as<StringValue>(value, IRPCValue::TYPE_STRING)) return s->value;
  if (auto b = rpcvalue::as<BoolValue>(value, IRPCValue::TYPE_BOOL)) return b->value ? "yes" : "no";
  // Numbers are read as int here. Values that may have a fraction, such as speeds, miles and
  // inches of mercury, are read as double by referenceFields.
  return std::to_string(rpcvalue::readNumber<int>(value));
}

// A value equal to absent becomes "-", the same sign text() gives for a missing member.
std::string number(int value, int absent = -1) {
  return value == absent ? "-" : std::to_string(value);
}

const ArrayValue::Elements& items(const IRPCValue* array) {
  // Static, so that the reference to an empty list stays valid after the return and a loop over a
  // missing array simply runs zero times.
  static const ArrayValue::Elements none;
  const ArrayValue* a = rpcvalue::as<ArrayValue>(array, IRPCValue::TYPE_ARRAY);
  return a ? a->values : none;
}

// What one line of a report says, in the reference's terms.
struct LineFields {
  // Single values go by name, where a missing name means that the report does not say it. Clouds
  // and weather stay in report order, and a different order counts as a difference.
  std::map<std::string, std::string> fields;
  std::vector<std::string> clouds;
  std::vector<std::string> weather;
};

const char* amountName(Ceiling::Type amount) {
  // The amount is the index, so the names have to stand in the order of the enum's values.
  static const char* const names[] = {"SKC", "FEW", "SCT", "BKN", "OVC", "?", "///"};
  return names[amount];
}

// Whether the group is a part of the same slash-joined token as the group before it.
bool joinedToPrevious(const WeatherGroup& g, std::string_view previous) {
  // Compares addresses, not text: both tokens are views into the report's words. In SA/TSRA the
  // second view begins one character after the end of the first, and that character is the slash.
  // The address test comes first, so the character behind the previous view is read only when the
  // next token begins just after it.
  return !previous.empty() && previous.data() + previous.size() + 1 == g.token.data() &&
         previous.data()[previous.size()] == '/';
}

// Turns the groups our reader finds in one line into the same strings that referenceFields builds.
// A change to the form of a field here needs the same change there, or every report with that
// field differs.
LineFields ourFields(const std::list<std::string>& line, bool reportStart, IChartElementReport::Type kind) {
  LineFields out;
  auto& f = out.fields;
  std::string_view previous;
  for (const WeatherGroup& g : GroupReader::readLine(line, reportStart, kind)) {
    const std::string word(g.token);
    const int* v = g.values;
    switch (g.kind) {
      case WeatherGroup::IssueTime:
        // The first time counts; a later group of this kind does not overwrite it.
        if (!f.count("day")) f["day"] = number(v[0]), f["hour"] = number(v[1]), f["minute"] = number(v[2]);
        break;
      case WeatherGroup::Validity:
        // Day and hour of begin and end, as in "12/6-13/12".
        if (!f.count("validity")) f["validity"] = number(v[0]) + "/" + number(v[1]) + "-" + number(v[2]) + "/" + number(v[3]);
        break;
      case WeatherGroup::From:
        // A FROM group has a beginning with minutes and no end, as in "12/6:30". The colon keeps
        // it distinct from a full period.
        f["validity"] = number(v[0]) + "/" + number(v[1]) + ":" + number(v[2]);
        break;
      case WeatherGroup::Wind:
        // The first wind of the line counts.
        if (f.count("wind")) break;
        // A negative direction means a variable one. 240 degrees at 15 knots with gusts of 25
        // becomes "240 15G25"; without gusts the G part is left out.
        f["wind"] = (v[0] < 0 ? std::string("VRB") : number(v[0])) + " " + std::to_string(std::lround(g.speed)) +
                    (g.gust >= 0 ? "G" + std::to_string(std::lround(g.gust)) : "");
        break;
      case WeatherGroup::VariableWind: f["variable"] = number(v[0]) + "V" + number(v[1]); break;
      // The reference lists no layer without its height (FEW///CB, //////TCU).
      case WeatherGroup::Clouds:
        if (g.amount != Ceiling::SkyClear && v[0] >= 0) {
          out.clouds.push_back(std::string(amountName(g.amount)) + number(v[0]) +
                               (g.convection == Ceiling::Cumulonimbus ? "CB" : ""));
        }
        break;
      case WeatherGroup::VerticalVisibility: f["vv"] = number(v[0]); break;
      case WeatherGroup::Cavok: f["cavok"] = "yes"; break;
      // The mark for a missing value is -9999 here, as the usual -1 is a real temperature.
      case WeatherGroup::Temperature: f["temperature"] = number(v[0], -9999) + "/" + number(v[1], -9999); break;
      case WeatherGroup::Altimeter: f["altimeter"] = std::to_string(std::lround(g.pressure)); break;
      case WeatherGroup::Probability: f["probability"] = number(v[0]); break;
      // The reference keeps recent weather apart.
      // The reference glues the parts of a slash-joined group together (SA/TSRA gives SATSRA).
      case WeatherGroup::Weather:
        if (word.compare(0, 2, "RE") == 0) break;
        if (joinedToPrevious(g, previous)) {
          out.weather.back() += word;
        } else {
          out.weather.push_back(word);
        }
        break;
      case WeatherGroup::NoSignificantWeather: out.weather.push_back(word); break;
      case WeatherGroup::Visibility: f["visibility"] = number(v[0]); break;
      default: break;
    }
    // Set after every group, also one that was skipped or ignored, so that a group can be joined
    // only to its direct neighbour.
    previous = g.token;
  }
  return out;
}

// The reference's decoding of a report or of one change group.
LineFields referenceFields(const IRPCValue* d, bool main) {
  LineFields out;
  auto& f = out.fields;
  // Only the report itself has an issue time; the change groups are read with main set to false.
  if (main && member(d, "day")) {
    f["day"] = text(member(d, "day")), f["hour"] = text(member(d, "hour")), f["minute"] = text(member(d, "minute"));
  }
  if (const IRPCValue* v = member(d, "validity")) {
    // The reference gives minutes for a FROM group alone, so their presence chooses between the
    // two forms ourFields writes.
    f["validity"] = member(v, "from_minute") ? text(member(v, "from_day")) + "/" + text(member(v, "from_hour")) + ":" +
                                                    text(member(v, "from_minute"))
                                              : text(member(v, "from_day")) + "/" + text(member(v, "from_hour")) + "-" +
                                                    text(member(v, "to_day")) + "/" + text(member(v, "to_hour"));
  }
  if (const IRPCValue* w = member(d, "wind")) {
    // Our winds are in knots and one knot is 0.514444444 m/s, so 10 MPS becomes 19.44 and is
    // compared as 19.
    const double factor = text(member(w, "unit")) == "MPS" ? 1 / 0.514444444 : 1.0;
    const auto knots = [&](const IRPCValue* x) { return std::to_string(std::lround(rpcvalue::readNumber<double>(x) * factor)); };
    const std::string direction = text(member(w, "direction"));
    if (member(w, "speed")) {
      f["wind"] = direction + " " + knots(member(w, "speed")) + (member(w, "gust") ? "G" + knots(member(w, "gust")) : "");
    }
    if (member(w, "variable_from")) f["variable"] = text(member(w, "variable_from")) + "V" + text(member(w, "variable_to"));
  }
  if (const IRPCValue* v = member(d, "visibility")) {
    // Our visibility is in metres: half a statute mile becomes 804.67 and is compared as 805.
    const double factor = text(member(v, "unit")) == "SM" ? 1609.344 : 1.0;
    f["visibility"] = std::to_string(std::lround(rpcvalue::readNumber<double>(member(v, "value")) * factor));
  }
  if (text(member(d, "cavok")) == "yes") f["cavok"] = "yes";
  for (const IRPCValue* c : items(member(d, "clouds"))) {
    if (!member(c, "height_ft")) continue;
    out.clouds.push_back(text(member(c, "amount")) + text(member(c, "height_ft")) +
                         (text(member(c, "type")) == "CB" ? "CB" : ""));
  }
  if (member(d, "vertical_visibility_ft")) f["vv"] = text(member(d, "vertical_visibility_ft"));
  // Only a pair is compared; a temperature without a dew point is left out on this side.
  if (member(d, "temperature") && member(d, "dew_point")) {
    f["temperature"] = text(member(d, "temperature")) + "/" + text(member(d, "dew_point"));
  }
  if (const IRPCValue* a = member(d, "altimeter")) {
    const double value = rpcvalue::readNumber<double>(member(a, "value"));
    // Brought to hectopascals: 29.92 inHg gives 1013.2, compared as 1013.
    f["altimeter"] = std::to_string(std::lround(text(member(a, "unit")) == "inHg" ? value * 33.86389 : value));
  }
  if (member(d, "probability")) f["probability"] = text(member(d, "probability"));
  for (const IRPCValue* w : items(member(d, "weather"))) out.weather.push_back(text(w));
  return out;
}

std::string joinAll(const std::vector<std::string>& list) {
  std::string out;
  for (const std::string& s : list) out += s + " ";
  return out;
}

// "field: ours | reference" for every field in which the two differ.
void compare(const LineFields& ours, const LineFields& reference, const std::string& where,
             std::vector<std::string>& differences) {
  // The names of both sides together, so that a field which only one side has shows up too, with
  // "-" for the other.
  std::set<std::string> names;
  for (const auto& [name, value] : ours.fields) names.insert(name);
  for (const auto& [name, value] : reference.fields) names.insert(name);
  for (const std::string& name : names) {
    const auto a = ours.fields.find(name);
    const auto b = reference.fields.find(name);
    const std::string x = a == ours.fields.end() ? "-" : a->second;
    const std::string y = b == reference.fields.end() ? "-" : b->second;
    // One hectopascal apart is let through, as both sides were rounded after a conversion.
    if (name == "altimeter" && x != "-" && y != "-" && std::abs(std::stoi(x) - std::stoi(y)) <= 1) continue;
    // Miles are rounded to two decimals there.
    if (name == "visibility" && x != "-" && y != "-" && std::abs(std::stoi(x) - std::stoi(y)) <= std::stoi(y) / 50 + 2) {
      // The margin is a fiftieth of the reference plus 2 metres: for one mile, 1609, that is 32 +
      // 2 = 34.
      continue;
    }
    // The reference writes CAVOK's visibility as 9999.
    if (name == "visibility" && x == "-" && y == "9999" && ours.fields.count("cavok")) continue;
    // This text is also the key by which corpus-differences.txt lists the difference. A new
    // wording or spacing here makes the listed entries fail as no longer differing and reports
    // them all anew.
    if (x != y) differences.push_back(where + name + ": " + x + " | " + y);
  }
  if (ours.clouds != reference.clouds) {
    differences.push_back(where + "clouds: " + joinAll(ours.clouds) + "| " + joinAll(reference.clouds));
  }
  if (ours.weather != reference.weather) {
    differences.push_back(where + "weather: " + joinAll(ours.weather) + "| " + joinAll(reference.weather));
  }
}

std::list<std::string> words(const std::string& text) {
  std::list<std::string> out;
  std::istringstream in(text);
  for (std::string word; in >> word;) out.push_back(word);
  return out;
}

// The words are looked for anywhere in the line, so "PROB30 TEMPO" counts as TEMPO and its
// probability is compared as a field of its own. A line with none of them is FM by its first two
// letters and otherwise PROB. The line must not be empty.
const char* trendType(const std::list<std::string>& line) {
  for (const char* type : {"BECMG", "TEMPO", "INTER"}) {
    for (const std::string& word : line) {
      if (word == type) return type;
    }
  }
  return line.front().compare(0, 2, "FM") == 0 ? "FM" : "PROB";
}

std::vector<std::string> differencesOf(const IRPCValue* entry) {
  const std::string kind = text(member(entry, "kind"));
  const std::string report = text(member(entry, "report"));
  const IRPCValue* decoded = member(entry, "decoded");
  std::vector<std::string> out;
  // The first line is the report itself and each further one a change group.
  const ReportLines lines = changeGroupLines(words(report));
  // Built before the check for a missing decoding, so the reports the reference refuses still go
  // through our reader. It serves for TAFs as well, as only the identifier is asked of it.
  const Metar metar(lines);
  // The reference refuses NIL TAFs and one with a change group without visibility.
  if (!decoded) return out;
  if (metar.getIdentifier() != text(member(decoded, "station"))) {
    out.push_back("station: " + metar.getIdentifier() + " | " + text(member(decoded, "station")));
  }
  const auto reportKind = kind == "TAF" ? IChartElementReport::TAF : IChartElementReport::METAR;
  compare(ourFields(lines.front(), true, reportKind), referenceFields(decoded, true), "", out);
  // For other kinds only the first line is compared.
  if (kind != "TAF") return out;
  const ArrayValue::Elements& trends = items(member(decoded, "trends"));
  // With unequal counts the groups cannot be paired by position, and the loop below would index
  // past the end of trends. The counts become the difference and the groups are not compared.
  if (trends.size() + 1 != lines.size()) {
    out.push_back("change groups: " + std::to_string(lines.size() - 1) + " | " + std::to_string(trends.size()));
    return out;
  }
  size_t index = 0;
  for (auto line = std::next(lines.begin()); line != lines.end(); ++line, ++index) {
    const std::string where = "group " + std::to_string(index + 1) + " ";
    const std::string type = text(member(trends[index], "type"));
    if (type != trendType(*line)) out.push_back(where + "type: " + trendType(*line) + " | " + type);
    compare(ourFields(*line, false, reportKind), referenceFields(trends[index], false), where, out);
  }
  return out;
}

// fixtures/corpus-differences.txt: a report line "= <report>", then its differences "  <text>",
// each documented by the comment block before the report.
std::map<std::string, std::set<std::string>> documentedDifferences() {
  std::map<std::string, std::set<std::string>> out;
  std::ifstream in(fixture("corpus-differences.txt"));
  std::string report;
  for (std::string line; std::getline(in, line);) {
    // The report holds for all indented lines up to the next "= " line. Lines that begin
    // otherwise, such as comments, are passed over.
    if (line.compare(0, 2, "= ") == 0) report = line.substr(2);
    if (line.compare(0, 2, "  ") == 0) out[report].insert(line.substr(2));
  }
  return out;
}

// Works in both directions: a difference must be in the list, and a listed difference must turn up
// in the run. An improved reader therefore fails the test too until its old entries are taken out
// of the list.
TEST(Corpus, EveryDifferenceFromTheReferenceDecoderIsDocumented) {
  const std::unique_ptr<IRPCValue> reference = readJSON(fixture("corpus/reference.json"));
  const ArrayValue::Elements& reports = items(member(reference.get(), "reports"));
  // The exact count keeps a shortened or unreadable file from passing for lack of anything to
  // compare.
  ASSERT_EQ(reports.size(), 763u);
  const auto documented = documentedDifferences();
  std::set<std::string> seen;
  std::string undocumented;
  size_t agreeing = 0;
  for (const IRPCValue* entry : reports) {
    const std::string report = text(member(entry, "report"));
    const std::vector<std::string> differences = differencesOf(entry);
    if (differences.empty()) ++agreeing;
    // Found by the full text of the report, so two equal reports share their entries.
    const auto known = documented.find(report);
    for (const std::string& difference : differences) {
      if (known != documented.end() && known->second.count(difference)) {
        // The line break keeps report and difference apart in one key; the check at the end builds
        // the same key.
        seen.insert(report + "\n" + difference);
        continue;
      }
      // Written in the layout of corpus-differences.txt, so that an entry can be taken over once
      // its reason is added.
      undocumented += "= " + report + "\n  " + difference + "\n";
    }
  }
  if (!undocumented.empty()) {
    std::ofstream(artefactDir() + "/corpus-differences.new.txt") << undocumented;
    ADD_FAILURE() << "differences from the reference decoder that fixtures/corpus-differences.txt lacks, listed in "
                  << artefactDir() << "/corpus-differences.new.txt";
  }
  for (const auto& [report, differences] : documented) {
    for (const std::string& difference : differences) {
      EXPECT_TRUE(seen.count(report + "\n" + difference)) << "no longer differs: " << report << "\n  " << difference;
    }
  }
  RecordProperty("agreeingReports", static_cast<int>(agreeing));
  std::cout << agreeing << " of " << reports.size() << " reports agree with the reference in every field\n";
}

TEST(Corpus, MalformedReportsAreReadWithoutHarm) {
  std::ifstream in(fixture("corpus/malformed.txt"));
  int count = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    // The report ends at the first tab; without a tab the whole line is the report.
    const std::string report = line.substr(0, line.find('\t'));
    Metar metar(changeGroupLines(words(report)));
    // The result does not matter here, only that the call comes back.
    metar.getSkyCondition(0);
    EXPECT_FALSE(metar.calcAMLTranslation("", false).empty()) << report;
    ++count;
  }
  // Fails when lines are lost, or when the file is not found and the loop has read nothing.
  EXPECT_EQ(count, 25);
}

// The forecast bulletins give each altitude a column under the FT row; a blank column has no group.
std::list<std::string> windsTokens(const std::string& header, const std::string& line) {
  std::list<std::string> altitudes;
  std::list<std::string> groups;
  // Leaves out the "FT" at the head of the row, so that only altitudes are read.
  std::istringstream columns(header.substr(2));
  size_t end = 2;
  for (std::string altitude; columns >> altitude;) {
    // The right edge of the altitude's column. The search goes on from the last edge, so an
    // altitude is not found again in an earlier column.
    end = header.find(altitude, end) + altitude.size();
    // The groups are aligned to the right, so the group is read backwards from the edge to the
    // blank before it. Under "FT  3000    6000" the edges are 8 and 16, and in "ABC 1510 2315+08"
    // they give 1510 and 2315+08.
    size_t begin = end;
    while (begin > 0 && line.size() > begin - 1 && line[begin - 1] != ' ') --begin;
    const std::string group = end <= line.size() ? line.substr(begin, end - begin) : std::string();
    // The station takes the first three places and a blank the fourth, so a group that begins
    // before 4 would be the station itself.
    if (group.empty() || group.find(' ') != std::string::npos || begin < 4) continue;
    altitudes.push_back(altitude);
    groups.push_back(group);
  }
  // Rebuilds the row as one winds report: station, time, FT, all altitudes, then all groups. Both
  // lists skip the same columns, so the first group belongs to the first altitude and so on. The
  // time is the same for every row, and the comparison does not look at it.
  std::list<std::string> tokens{"WINDS", line.substr(0, 3), "061200Z", "FT"};
  tokens.splice(tokens.end(), altitudes);
  tokens.splice(tokens.end(), groups);
  return tokens;
}

TEST(Corpus, WindsAloftAgreeWithThePeerDecoding) {
  const std::unique_ptr<IRPCValue> corpus = readJSON(fixture("corpus/winds_aloft.json"));
  int compared = 0;
  for (const IRPCValue* entry : items(member(corpus.get(), "lines"))) {
    const std::string line = text(member(entry, "line"));
    const WindsReport report("K" + line.substr(0, 3), windsTokens(text(member(entry, "ft_header")), line));
    EXPECT_TRUE(report.isValid()) << line;
    const IRPCValue* peer = member(entry, "peer_decoding");
    // Such a line is only checked for being valid.
    if (!peer) continue;
    for (const auto& [name, value] : static_cast<const ObjectValue*>(peer)->values) {
      const std::string altitude(name);
      const auto wind = report.getWinds().find(std::stoi(altitude));
      // Where the peer gives no direction, our report must have no entry for that altitude at all.
      if (member(value, "windDirectionDegrees") == nullptr) {
        EXPECT_EQ(wind, report.getWinds().end()) << line << " at " << altitude;
        continue;
      }
      ASSERT_NE(wind, report.getWinds().end()) << line << " at " << altitude;
      // The peer writes "light and variable" both as direction and as speed, so our text repeats
      // it. Otherwise the two sides read like "280 15 -5", with "-" for a missing temperature.
      const bool calm = wind->second.direction == WindsReport::WindVector::noWind;
      const std::string ours = (calm ? std::string("light and variable light and variable")
                                     : std::to_string(wind->second.direction) + " " + std::to_string(wind->second.speed)) +
                               " " +
                               (wind->second.temperature == WindsReport::WindVector::noTemperature
                                    ? std::string("-")
                                    : std::to_string(wind->second.temperature));
      const std::string theirs = text(member(value, "windDirectionDegrees")) + " " +
                                 text(member(value, "windSpeedKnots")) + " " + text(member(value, "tempC"));
      EXPECT_EQ(ours, theirs) << line << " at " << altitude;
      ++compared;
    }
  }
  // Makes sure that the loops really compared winds and did not run over an empty corpus.
  EXPECT_GT(compared, 100);
}

}  // namespace
