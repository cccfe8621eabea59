/*
 * Turns the tokens of a winds-aloft product into a wind and a temperature per altitude, and writes
 * these out as help-page or AML text. Both constructors store the tokens first and then run one
 * decoding pass, which sets the winds, the issue time, the received text and the valid flag that
 * the translations read later. A bad heading ends the pass, while a bad group does not, so an
 * invalid report can still hold some winds. Saving writes the tokens rather than the decoded
 * values, and loading decodes them again.
 */
#include "WindsReport.h"

#include "IRPCValue.h"
#include "amlEscape.h"
#include "convertTo.h"
#include "diagnostics.h"
#include "metarGroups.h"
#include "units.h"

#include <iterator>
#include <vector>

namespace {

const char* const degree = "\xC2\xB0";

// Leaves value untouched unless both characters are digits. The size test comes first because
// size() - 2 would wrap around for a text of zero or one character and let a bad pos through.
bool readTwoDigits(const std::string& text, size_t pos, int& value) {
  if (text.size() < 2 || pos > text.size() - 2 || text[pos] < '0' || text[pos] > '9' || text[pos + 1] < '0' || text[pos + 1] > '9') {
    return false;
  }
  value = (text[pos] - '0') * 10 + (text[pos + 1] - '0');
  return true;
}

std::string twoDigits(int value) {
  return (value < 10 ? "0" : "") + std::to_string(value);
}

std::string joined(const std::list<std::string>& tokens) {
  std::string text;
  for (const std::string& token : tokens) text += token + " ";
  return text;
}

}  // namespace

WindsReport::WindsReport(const std::string& identifier, const std::list<std::string>& tokens)
    : identifier(identifier), tokenList(tokens) {
  initFromTokenList();
}

WindsReport::WindsReport(const IRPCValue* value) {
  const ObjectValue* object = rpcvalue::as<ObjectValue>(value, IRPCValue::TYPE_OBJECT);
  const auto name = object ? object->values.find("identifier") : RPCMembers::const_iterator();
  const auto list = object ? object->values.find("tokenList") : RPCMembers::const_iterator();
  // The order of these tests matters: the iterators may be compared and dereferenced only once
  // there is an object and the member was found. Passing them all is also what permits the
  // static_casts below.
  const bool complete = object && name != object->values.end() && list != object->values.end() &&
                        rpcvalue::as<StringValue>(name->second, IRPCValue::TYPE_STRING) &&
                        rpcvalue::as<ArrayValue>(list->second, IRPCValue::TYPE_ARRAY);
  if (!complete) {
    diag("Not a winds report value\n");
    return;
  }
  identifier = static_cast<const StringValue*>(name->second)->value;
  tokenList = ArrayValue::createNative<std::list<std::string>>(static_cast<const ArrayValue*>(list->second));
  initFromTokenList();
}

void WindsReport::initFromTokenList() {
  std::string buffer;
  // decode can give up with the buffer half filled, so an invalid report takes its text from the
  // tokens instead, joined on one line.
  valid = decode(buffer);
  text = valid ? buffer : joined(tokenList);
  if (!valid) diag("Format error in WINDS: %s\n", text.c_str());
}

bool WindsReport::decode(std::string& buffer) {
  const std::vector<std::string> tokens(tokenList.begin(), tokenList.end());
  // The heading is read by index below. Exactly four tokens pass, and give a valid report without
  // any altitude.
  if (tokens.size() < 4) {
    diag("WINDS product cut off after %zu tokens\n", tokens.size());
    return false;
  }
  buffer = tokens[0] + " " + tokens[1] + " " + tokens[2] + " ";
  if (!parseIssueTime(issueDay, issueHour, issueMinute, tokens[2])) {
    diag("Time parse error: %s\n", tokens[2].c_str());
    return false;
  }
  buffer += tokens[3] + "\n";
  if (tokens[3] != "FT") {
    diag("FT expected instead read: %s\n", tokens[3].c_str());
    return false;
  }
  const size_t rest = tokens.size() - 4;
  if (rest % 2 != 0) {
    diag("Even number of altitudes / winds expected, read: %zu\n", rest);
    return false;
  }
  // With 10 tokens, rest is 6 and count is 3: the altitudes are tokens 4 to 6 and their groups
  // tokens 7 to 9.
  const size_t count = rest / 2;
  bool ok = true;
  for (size_t k = 0; k < count; ++k) {
    const std::string& altitude = tokens[4 + k];
    // decodeGroup stands left of && so that it runs for each pair. The other way round, the first
    // bad group would keep the later ones from being decoded.
    ok = decodeGroup(convertStringTo<int>(altitude), tokens[4 + count + k]) && ok;
    buffer += altitude + " ";
  }
  buffer += "\n";
  for (size_t k = 0; k < count; ++k) buffer += tokens[4 + count + k] + " ";
  return ok;
}

bool WindsReport::decodeGroup(int altitude, const std::string& group) {
  // The entry is made before the group is checked and reset in case the altitude was listed
  // before, so the last group wins. A refused group leaves direction and speed 0 and no
  // temperature.
  WindVector& entry = winds[altitude];
  entry = WindVector();
  int d = 0;
  int f = 0;
  const size_t length = group.size();
  const bool shapeOk = (length == 4 || length == 6 || length == 7) && readTwoDigits(group, 0, d) &&
                       readTwoDigits(group, 2, f);
  int t = 0;
  // The temperature is the last two characters with or without a sign. For a group shorter than
  // two characters length - 2 wraps, but readTwoDigits refuses the text by its size before it uses
  // pos.
  const bool temperatureOk = length == 4 || readTwoDigits(group, length - 2, t);
  const bool signOk = length != 7 || group[4] == '+' || group[4] == '-';
  if (!shapeOk || !temperatureOk || !signOk) {
    diag("Bad token size: %zu of %s\n", length, group.c_str());
    entry.temperature = WindVector::noTemperature;
    return false;
  }
  // 9900 gives 99 here: no wind to report, and the speed stays 0. A temperature after it is still
  // decoded below.
  if (d > 90) {
    entry.direction = WindVector::noWind;
  } else if (d <= 40) {
    entry.direction = static_cast<int16_t>(d * 10);
    entry.speed = static_cast<uint8_t>(f);
  } else {
    // Speeds of 100 kt and more add 50 to the direction's tens.
    entry.direction = static_cast<int16_t>(d * 10 - 500);
    // For 731960, d is 73 and f is 19: 730 - 500 gives 230 degrees, the speed is 119 kt and the
    // temperature -60. The sum is at most 199, which fits the uint8_t.
    entry.speed = static_cast<uint8_t>(f + 100);
  }
  if (length == 4) {
    entry.temperature = WindVector::noTemperature;
  } else {
    // Above 24000 ft the six-character form leaves out the sign, which is always minus.
    const bool negative = length == 6 || group[4] == '-';
    entry.temperature = static_cast<int8_t>(negative ? -t : t);
  }
  return true;
}

std::string WindsReport::decodedLines(const std::string& open, const std::string& close) const {
  std::string out;
  // The map is sorted by its key, so the lines run from the lowest altitude up, whatever the order
  // of the tokens.
  for (const auto& [altitude, wind] : winds) {
    out += open + std::to_string(altitude) + "ft: ";
    const bool hasWind = wind.direction != WindVector::noWind;
    if (hasWind) {
      // Adding 0.5 before the cast rounds to the nearest, as the speed cannot be negative: 25 kt
      // is 46.3 km/h and shows as 46.
      const int kmh = static_cast<int>(wind.speed * units::METRES_PER_NAUTICAL_MILE / 1000.0 + 0.5);
      out += std::to_string(wind.direction) + degree + ", " + std::to_string(wind.speed) + "kts (" +
             std::to_string(kmh) + "km/h)";
    }
    if (wind.temperature != WindVector::noTemperature) {
      out += std::string(hasWind ? ", " : "") + std::to_string(wind.temperature) + degree + "C";
    }
    out += close;
  }
  return out;
}

std::string WindsReport::calcHTITranslation(bool raw) const {
  if (!valid) return std::string();
  std::string out = "\\T\"";
  if (raw) {
    // Help-page text ends at a double quote and commands start with a backslash.
    std::string shown = text;
    for (char& c : shown) {
      if (c == '"' || c == '\\') c = ' ';
    }
    return out + shown + "\n\"\\n";
  }
  out += "Wind direction, speed, temperature (from day " + std::to_string(issueDay) + " at " + twoDigits(issueHour) +
         ":" + twoDigits(issueMinute) + "):\n";
  return out + decodedLines("", "\n") + "\"\\n";
}

std::string WindsReport::calcAMLTranslation(const std::string&, bool raw) const {
  if (!valid) return std::string();
  if (raw) {
    std::string out;
    size_t begin = 0;
    // begin may equal the size, which gives an empty last element; the loop ends at the break once
    // no newline is left. The two newlines of a valid text make three elements.
    while (begin <= text.size()) {
      const size_t end = text.find('\n', begin);
      const size_t stop = end == std::string::npos ? text.size() : end;
      out += "<text>" + amlText(text.substr(begin, stop - begin)) + "</text>";
      if (end == std::string::npos) break;
      begin = end + 1;
    }
    return out;
  }
  return "<text>Wind direction, speed, temperature (from day " + std::to_string(issueDay) + " at " +
         twoDigits(issueHour) + ":" + twoDigits(issueMinute) + "):</text>" + decodedLines("<text>", "</text>");
}

IRPCValue* WindsReport::createRPCValue() const {
  ObjectValue* object = new ObjectValue();
  // The leading :: reaches the free function, which the member of the same name hides here.
  object->values.append("type", ::createRPCValue<std::string>("winds"));
  object->values.append("tokenList", ArrayValue::create(tokenList));
  object->values.append("identifier", ::createRPCValue<std::string>(identifier));
  return object;
}
