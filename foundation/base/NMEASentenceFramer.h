#ifndef VANTREL_NMEASENTENCEFRAMER_H
#define VANTREL_NMEASENTENCEFRAMER_H

#include <string>
#include <vector>

class IAdditionalParser;

// Splits a character stream into NMEA-style sentences and offers each to a hook. "$" starts a
// sentence, "," ends a field, "*" starts the checksum digits and a line feed ends the sentence (the
// next may then begin without "$"). Every sentence reaches the hook, with a failed checksum too.
// A sentence without "*" is compared with the digits of an earlier sentence, unless checksum digits
// are required: then it fails its check.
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
  // Feeds one character; the hook's answer when it completed a sentence, else false.
  bool doStep(char c);

 private:
  enum State { IDLE, FIELDS, CHECKSUM };

  bool finishSentence();
  void startSentence();
  void dropSentence();
  void addToField(char c);

  const bool requireChecksumDigits;
  IAdditionalParser* additionalParser = nullptr;
  State state = IDLE;
  int checksum = 0;
  size_t length = 0;
  bool hasChecksumDigits = false;
  std::string receivedChecksum;
  std::vector<std::string> fields;
};

#endif
