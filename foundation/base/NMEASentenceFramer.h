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
  // characters and commas are taken here, inline; the others go the longer way.
  bool doStep(char c) {
    if (length < plainEnd) {
      if (!isSpecial(c)) {
        text[length++] = c;
        return false;
      }
      if (c == ',' && fieldCount < MAX_FIELD_COUNT) {
        text[length++] = c;
        openField(length);
        return false;
      }
    }
    return step(c);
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
  bool finishSentence();
  void startSentence();
  void dropSentence();
  void addToField(char c);
  bool checksumMatches() const;

  const bool requireChecksumDigits;
  IAdditionalParser* additionalParser = nullptr;
  State state = IDLE;
  bool hasChecksumDigits = false;
  // The digits after the last "*", kept for a later sentence without them. They are fewer than a
  // sentence's characters.
  std::array<char, MAX_SENTENCE_LENGTH> checksumDigits{};
  size_t checksumDigitCount = 0;
  // The sentence after "$" as received up to "*", commas included (its checksum is the exclusive
  // or of these characters, taken when the sentence ends), and where each field starts
  // (fieldCount of them, 0 while no sentence is open). The fields end at fieldsEnd; the sentence is
  // `length` characters long, "*" and the checksum digits included.
  // Runs are copied 16 characters at a time: the buffer has room for a last block's writing.
  std::array<char, MAX_SENTENCE_LENGTH + 64> text{};
  // One more: when the sentence ends, the entry past its last field marks where that field ends.
  std::array<uint16_t, MAX_FIELD_COUNT + 1> fieldStarts{};
  size_t fieldCount = 0;
  size_t length = 0;
  // While fields are read, the length below which a plain character is stored as it is: the bound
  // of the current field and of the sentence. 0 otherwise, so that one comparison tells both.
  size_t plainEnd = 0;
  size_t fieldsEnd = 0;
  std::vector<std::string_view> fields;
};

#endif
