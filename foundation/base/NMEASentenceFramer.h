#ifndef VANTREL_NMEASENTENCEFRAMER_H
#define VANTREL_NMEASENTENCEFRAMER_H

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

class IAdditionalParser;

namespace nmeaframing {

// The characters that end a field or the fields: ",", "*", "$" and the line feed.
constexpr std::array<bool, 256> specialCharacters() {
  std::array<bool, 256> special{};
  special[','] = special['*'] = special['$'] = special['\n'] = true;
  return special;
}

}  // namespace nmeaframing

// Splits a character stream into NMEA-style sentences and offers each to a hook. "$" starts a
// sentence, "," ends a field, "*" starts the checksum digits and a line feed ends the sentence (the
// next may then begin without "$"). Every sentence reaches the hook, with a failed checksum too.
// A sentence without "*" is compared with the digits of an earlier sentence, unless checksum digits
// are required: then it fails its check. The sentence is collected in one fixed buffer, so framing
// allocates nothing once the first sentences have been offered.
class NMEASentenceFramer {
 public:
  // A sentence longer than any of these bounds is noise: it is dropped and the framer waits for the
  // next "$", so memory stays bounded whatever arrives.
  static constexpr size_t MAX_SENTENCE_LENGTH = 1024;
  static constexpr size_t MAX_FIELD_COUNT = 128;
  static constexpr size_t MAX_FIELD_LENGTH = 256;

  explicit NMEASentenceFramer(bool requireChecksumDigits = false) : requireChecksumDigits(requireChecksumDigits) {}

  // The hook is not owned; null offers sentences to nobody.
  void setAdditionalParser(IAdditionalParser* hook) { additionalParser = hook; }
  // Feeds one character; the hook's answer when it completed a sentence, else false. Field
  // characters, commas and checksum digits are taken here, inline; the others go the longer way.
  // The members are read into locals before the character is stored: the store of a char may
  // alias any of them, which would then be read from memory again behind it.
  bool doStep(char c) {
    const size_t at = length;
    if (at < plainEnd && !isSpecial(c)) {
      length = at + 1;
      text[at] = c;
      return false;
    }
    return takeCommaOrStep(c);
  }
  // Feeds the characters from `bytes` on, up to and including one for which doStep would answer
  // true, or up to `end`; `bytes` is moved past what was taken. Returns that answer. The same as
  // doStep character by character, but the fields and the checksum digits are taken in runs.
  bool parse(const char*& bytes, const char* end);

 private:
  enum State { IDLE, FIELDS, CHECKSUM };

  // Looked up: one test for the digits too.
  static constexpr std::array<bool, 256> SPECIAL = nmeaframing::specialCharacters();
  static bool isSpecial(char c) { return SPECIAL[static_cast<unsigned char>(c)]; }

  bool step(char c);
  // A comma while fields are read, inline as doStep's; anything else the longer way.
  bool takeCommaOrStep(char c) {
    const size_t at = length;
    const size_t count = fieldCount;
    if (c != ',' || at >= plainEnd || count >= MAX_FIELD_COUNT || state != FIELDS) return step(c);
    text[at] = c;
    length = at + 1;
    fieldStarts[count] = static_cast<uint16_t>(at + 1);
    fieldCount = count + 1;
    plainEnd = plainEndOf(at + 1);
    return false;
  }
  // The next field starts at `start`; plain characters are taken inline up to its bound.
  void openField(size_t start) {
    fieldStarts[fieldCount++] = static_cast<uint16_t>(start);
    plainEnd = plainEndOf(start);
  }
  static size_t plainEndOf(size_t fieldStart) {
    return fieldStart + MAX_FIELD_LENGTH < MAX_SENTENCE_LENGTH ? fieldStart + MAX_FIELD_LENGTH : MAX_SENTENCE_LENGTH;
  }
  const char* takeFields(const char* p, const char* end);
  // Drops the sentence in a run of fields at p: the run's end, where a "$" may start the next.
  const char* dropSentenceOfRun(const char* p, const char* end);
  const char* takeChecksumDigits(const char* p, const char* end);
  void keepChecksumDigits();
  bool finishSentence();
  void startSentence();
  void dropSentence();
  void addToField(char c);
  bool checksumMatches() const;

  const bool requireChecksumDigits;
  IAdditionalParser* additionalParser = nullptr;
  State state = IDLE;
  bool hasChecksumDigits = false;
  // The digits after the last "*" of an earlier sentence (dropped or not), for a later one without
  // them. They are fewer than a sentence's characters.
  std::array<char, MAX_SENTENCE_LENGTH> keptDigits{};
  size_t keptDigitCount = 0;
  // The sentence after "$" as received, commas included, and where each field starts (fieldCount
  // of them, 0 while no sentence is open). The fields end at fieldsEnd (the checksum is the
  // exclusive or of the characters before it, taken when the sentence ends); the checksum digits
  // follow from checksumStart, one past the "*". The sentence is `length` characters long.
  // Runs are copied 16 characters at a time: the buffer has room for a last block's writing.
  std::array<char, MAX_SENTENCE_LENGTH + 64> text{};
  // One more: when the sentence ends, the entry past its last field marks where that field ends.
  std::array<uint16_t, MAX_FIELD_COUNT + 1> fieldStarts{};
  size_t fieldCount = 0;
  size_t length = 0;
  // The length below which a plain character is stored as it is: while fields are read, the bound
  // of the current field and of the sentence; while checksum digits are, the sentence's. 0 while
  // no sentence is open, so that one comparison tells all.
  size_t plainEnd = 0;
  size_t fieldsEnd = 0;
  size_t checksumStart = 0;
  std::vector<std::string_view> fields;
};

#endif
