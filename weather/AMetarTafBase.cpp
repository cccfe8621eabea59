/*
 * Keeps a weather report as cleaned lines of tokens and turns them into JSON, plain text,
 * help-page text or markup. Both constructors end in clean, so the later readings can compare
 * tokens exactly. The two translations show each received line beside its decoded items, which
 * lineItems obtains from GroupReader on each call; no decoded result is stored.
 */
#include "AMetarTafBase.h"

#include "GroupReader.h"
#include "IRPCValue.h"
#include "amlEscape.h"
#include "groupTranslation.h"

#include <algorithm>
#include <cstring>

namespace {

const char* const uglyChars = " =\t_;";
const char* const htiTextOpen = "\\T\"";
const char* const htiTextClose = "\"\\n";
const char* const htiLineBreak = "\\n";
const char* const htiStyleSwitch = "\\ \\S0\\128\\196\\255\\0\\";
const char* const htiLineSeparator = "\\";
const char* const amlItemEnd = "</text><text>";

bool isUgly(char c) {
  // strchr also finds the terminating zero of the set, so a zero character has to be ruled out
  // first.
  return c != 0 && std::strchr(uglyChars, c) != nullptr;
}

std::string joinLine(const std::list<std::string>& line) {
  std::string text;
  for (const std::string& token : line) {
    // Compares addresses, not text: a later token equal to the first still gets its blank.
    if (&token != &line.front()) text += ' ';
    text += token;
  }
  return text;
}

// Help-page text ends at a double quote and commands start with a backslash: received text
// shows neither, so a report cannot end its text or switch styles.
std::string htiText(const std::string& text) {
  std::string out = text;
  for (char& c : out) {
    if (c == '"' || c == '\\') c = ' ';
  }
  return out;
}

// The decoded items of one line of a report of the kind, each followed by end.
std::string lineItems(const std::list<std::string>& line, bool reportStart, IChartElementReport::Type kind,
                      const char* end) {
  std::string items;
  for (const WeatherGroup& group : GroupReader::readLine(line, reportStart, kind)) {
    // Groups without a meaning are left out here; callers print the received line as well, so
    // their text is not lost.
    if (group.kind == WeatherGroup::NotDecoded) continue;
    items += translateGroup(group);
    items += end;
  }
  return items;
}

}  // namespace

AMetarTafBase::AMetarTafBase(const ReportLines& lines) : tokens(lines) {
  clean();
}

AMetarTafBase::AMetarTafBase(const IRPCValue* value) {
  const ObjectValue* object = rpcvalue::as<ObjectValue>(value, IRPCValue::TYPE_OBJECT);
  // Without an object the iterator stays a default one and must not be compared; the test below
  // checks object first for that reason.
  const auto member = object ? object->values.find("token") : RPCMembers::const_iterator();
  if (object && member != object->values.end()) {
    tokens = ArrayValue::createNative<ReportLines>(rpcvalue::as<ArrayValue>(member->second, IRPCValue::TYPE_ARRAY));
  }
  clean();
}

void AMetarTafBase::clean() {
  for (auto& line : tokens) {
    for (std::string& token : line) {
      // Only the ends are trimmed: "_10SM=" becomes "10SM", while a character inside a token
      // stays. A token made up of such characters alone ends with begin equal to end and becomes
      // empty.
      size_t begin = 0;
      while (begin < token.size() && isUgly(token[begin])) ++begin;
      size_t end = token.size();
      while (end > begin && isUgly(token[end - 1])) --end;
      token = token.substr(begin, end - begin);
    }
  }
}

// The caller receives a newly allocated object. It holds the tokens as cleaned, under the same
// "token" key that the constructor reads.
IRPCValue* AMetarTafBase::createRPCValue() const {
  ObjectValue* object = new ObjectValue();
  object->values.append("type", ::createRPCValue<std::string>(getType() == METAR ? "metar" : "taf"));
  object->values.append("token", ArrayValue::create(tokens));
  return object;
}

std::string AMetarTafBase::getIdentifier() const {
  if (tokens.empty()) return std::string();
  const auto station = GroupReader::stationOf(tokens.front());
  // A line made up of report-kind words alone has no station and gives an empty string, as does a
  // report without lines.
  return station == tokens.front().end() ? std::string() : *station;
}

// A plain search, not a reading of the groups: the map asks for every station it draws.
bool AMetarTafBase::sentNoReport() const {
  if (tokens.empty()) return false;
  const auto& first = tokens.front();
  const auto remarks = std::find(first.begin(), first.end(), "RMK");
  // The search stops at RMK, so a NIL among the remarks does not count. Without RMK, remarks is
  // the end of the line and the whole line is searched.
  return std::find(first.begin(), remarks, "NIL") != remarks;
}

std::string AMetarTafBase::tokenToString() const {
  std::string text;
  for (const auto& line : tokens) {
    if (&line != &tokens.front()) text += '\n';
    text += joinLine(line);
  }
  return text;
}

std::string AMetarTafBase::calcHTITranslation(bool raw) const {
  // The raw form puts all lines into one text, while the decoded form below opens and closes a
  // text for each line.
  if (raw) return htiTextOpen + htiText(tokenToString()) + "\n" + htiTextClose;
  std::string out;
  for (const auto& line : tokens) {
    if (&line != &tokens.front()) out += htiLineSeparator;
    out += htiTextOpen + htiText(joinLine(line)) + htiTextClose;
    out += htiStyleSwitch;
    // Only the first line is read as the start of a report, since only there is a station
    // identifier expected.
    out += htiTextOpen + lineItems(line, &line == &tokens.front(), getType(), "\n") + htiTextClose + htiLineBreak;
  }
  return out;
}

std::string AMetarTafBase::calcAMLTranslation(const std::string& attributes, bool raw) const {
  if (raw) {
    std::string out;
    for (const auto& line : tokens) out += "<text>" + amlText(joinLine(line)) + "</text>";
    return out;
  }
  std::string out;
  for (const auto& line : tokens) {
    // The attributes go directly behind the tag name, so a non-empty string must begin with a
    // blank. They apply to the received line only, not to its decoded items.
    out += "<text" + attributes + ">" + amlText(joinLine(line)) + "</text><text>";
    out += lineItems(line, &line == &tokens.front(), getType(), amlItemEnd);
    // Each item closes its own element and opens the next, so one is open here. Items A and B give
    // <text>A</text><text>B</text><text></text>, the last one empty.
    out += "</text>";
  }
  return out;
}
