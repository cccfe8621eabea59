#include "NMEASentenceFramer.h"

#include "IAdditionalParser.h"

#include <cstdlib>

bool NMEASentenceFramer::doStep(char c) {
  if (c == '$' || (c == '\n' && state != IDLE)) {
    const bool result = finishSentence();
    startSentence();
    return result;
  }
  if (state == IDLE) return false;
  if (++length > MAX_SENTENCE_LENGTH) {
    state = IDLE;
    fields.clear();
    return false;
  }
  if (c == '*') {
    state = CHECKSUM;
    receivedChecksum.clear();
  } else if (state == CHECKSUM) {
    receivedChecksum += c;
  } else {
    checksum ^= static_cast<unsigned char>(c);
    if (c == ',') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return false;
}

bool NMEASentenceFramer::finishSentence() {
  if (!additionalParser || fields.empty()) return false;
  const unsigned long received = std::strtoul(receivedChecksum.c_str(), nullptr, 16);
  return additionalParser->parse(fields, received == static_cast<unsigned long>(checksum));
}

void NMEASentenceFramer::startSentence() {
  state = FIELDS;
  checksum = 0;
  length = 0;
  fields.assign(1, std::string());
}
