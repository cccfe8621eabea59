#ifndef VANTREL_NMEASENTENCEFRAMER_H
#define VANTREL_NMEASENTENCEFRAMER_H

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

class IAdditionalParser;

namespace nmeaframing {

// `mark` for the characters that end the fields ("*", "$" and the line feed), 0 for the others.
constexpr std::array<uint16_t, 256> fieldsEndingCharacters(uint16_t mark) {
  std::array<uint16_t, 256> ending{};
  ending['*'] = ending['$'] = ending['\n'] = mark;
  return ending;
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
  // characters and commas are only stored here, inline: the fields are split and bounded once they
  // end, so that no comma costs a branch of its own. The others go the longer way.
  bool doStep(char c) {
    if ((length | fieldsEndingMark(c)) < plainEnd) {
      text[length++] = c;
      return false;
    }
    return step(c);
  }
  // Feeds the characters from `bytes` on, up to and including one for which doStep would answer
  // true, or up to `end`; `bytes` is moved past what was taken. Returns that answer. The same as
  // doStep character by character, but the fields and the checksum digits are taken in runs.
  bool parse(const char*& bytes, const char* end);

 private:
  enum State { IDLE, FIELDS, CHECKSUM };

  // Looked up, and no smaller than any bound a length is compared with, so that one comparison
  // tells a character that ends the fields and a length at its bound.
  static constexpr std::array<uint16_t, 256> FIELDS_ENDING = nmeaframing::fieldsEndingCharacters(MAX_SENTENCE_LENGTH);
  static size_t fieldsEndingMark(char c) { return FIELDS_ENDING[static_cast<unsigned char>(c)]; }

  bool step(char c);
  const char* takeFields(const char* p, const char* end);
  const char* takeChecksumDigits(const char* p, const char* end);
  void endFields();
  bool listFields();
  bool fieldsFitTheirBounds(size_t count) const;
  bool finishSentence();
  void startSentence();
  void dropSentence();
  bool checksumMatches() const;

  const bool requireChecksumDigits;
  IAdditionalParser* additionalParser = nullptr;
  State state = IDLE;
  bool hasChecksumDigits = false;
  // The digits after the last "*", kept for a later sentence without them. They are fewer than a
  // sentence's characters.
  std::array<char, MAX_SENTENCE_LENGTH> checksumDigits{};
  size_t checksumDigitCount = 0;
  // The sentence after "$" as received up to "*", commas included, and once its fields have ended
  // ("*" or the sentence's end) where each starts (fieldCount of them), up to fieldsEnd, and the
  // exclusive or of their characters, the checksum. The sentence is `length` characters long, "*"
  // and the checksum digits included. Blocks of 16 characters are copied and read whole: the buffer
  // has room past its bound for a last block.
  std::array<char, MAX_SENTENCE_LENGTH + 64> text{};
  // Room for a field after every character, as they are listed before their number is checked,
  // and for the entry past the last field, which marks where that field ends.
  std::array<uint16_t, MAX_SENTENCE_LENGTH + 2> fieldStarts{};
  size_t fieldCount = 0;
  size_t fieldsEnd = 0;
  unsigned fieldsChecksum = 0;
  size_t length = 0;
  // While fields are read, the sentence's bound, below which a field character is stored as it is;
  // 0 otherwise, so that one comparison tells both.
  size_t plainEnd = 0;
  std::vector<std::string_view> fields;
};

#endif
