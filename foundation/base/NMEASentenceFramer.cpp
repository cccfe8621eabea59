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
    dropSentence();
    return false;
  }
  if (c == '*') {
    state = CHECKSUM;
    hasChecksumDigits = true;
    receivedChecksum.clear();
  } else if (state == CHECKSUM) {
    receivedChecksum += c;
  } else {
    addToField(c);
  }
  return false;
}

void NMEASentenceFramer::addToField(char c) {
  checksum ^= static_cast<unsigned char>(c);
  if (c != ',') {
    if (fields.back().size() < MAX_FIELD_LENGTH) {
      fields.back() += c;
    } else {
      dropSentence();
    }
  } else if (fields.size() < MAX_FIELD_COUNT) {
    fields.emplace_back();
  } else {
    dropSentence();
  }
}

bool NMEASentenceFramer::finishSentence() {
  if (!additionalParser || fields.empty()) return false;
  const unsigned long received = std::strtoul(receivedChecksum.c_str(), nullptr, 16);
  const bool digitsOk = hasChecksumDigits || !requireChecksumDigits;
  return additionalParser->parse(fields, digitsOk && received == static_cast<unsigned long>(checksum));
}

void NMEASentenceFramer::startSentence() {
  state = FIELDS;
  checksum = 0;
  length = 0;
  hasChecksumDigits = false;
  // The first field keeps its storage from sentence to sentence.
  fields.resize(1);
  fields.front().clear();
}

void NMEASentenceFramer::dropSentence() {
  state = IDLE;
  fields.clear();
}
