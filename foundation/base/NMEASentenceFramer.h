#ifndef VANTREL_NMEASENTENCEFRAMER_H
#define VANTREL_NMEASENTENCEFRAMER_H

#include <string>
#include <vector>

class IAdditionalParser;

// Splits a character stream into NMEA-style sentences and offers each to a hook. "$" starts a
// sentence, "," ends a field, "*" starts the checksum digits and a line feed ends the sentence (the
// next may then begin without "$"). Every sentence reaches the hook, with a failed checksum too;
// the digits of an earlier sentence stand in for a sentence that has none.
class NMEASentenceFramer {
 public:
  // A sentence longer than this is noise: it is dropped and the framer waits for the next "$".
  static constexpr size_t MAX_SENTENCE_LENGTH = 1024;

  // The hook is not owned; null offers sentences to nobody.
  void setAdditionalParser(IAdditionalParser* hook) { additionalParser = hook; }
  // Feeds one character; the hook's answer when it completed a sentence, else false.
  bool doStep(char c);

 private:
  enum State { IDLE, FIELDS, CHECKSUM };

  bool finishSentence();
  void startSentence();

  IAdditionalParser* additionalParser = nullptr;
  State state = IDLE;
  int checksum = 0;
  size_t length = 0;
  std::string receivedChecksum;
  std::vector<std::string> fields;
};

#endif
