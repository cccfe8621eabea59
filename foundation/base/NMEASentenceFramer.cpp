#include "NMEASentenceFramer.h"

#include "IAdditionalParser.h"
#include "findAnyOf.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The checksum digits as strtoul reads them in base 16; two digits followed by anything that is no
// digit, as devices send them, without it.
unsigned long receivedValue(const std::string& digits) {
  if (digits.size() >= 2) {
    const int high = hexDigit(digits[0]);
    const int low = hexDigit(digits[1]);
    if (high >= 0 && low >= 0 && (digits.size() == 2 || hexDigit(digits[2]) < 0))
      return static_cast<unsigned long>(high * 16 + low);
  }
  return std::strtoul(digits.c_str(), nullptr, 16);
}

// Bit i is set when block[i] is a comma, for the up to 64 characters before end. The 64 characters
// from block on must be readable.
uint64_t commaMask(const char* block, const char* end) {
  const size_t count = static_cast<size_t>(end - block);
  uint64_t mask = 0;
#if defined(__SSE2__)
  const __m128i commas = _mm_set1_epi8(',');
  for (size_t i = 0; i < 64; i += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + i));
    mask |= static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, commas)))) << i;
  }
#else
  for (size_t i = 0; i < 64; ++i) mask |= static_cast<uint64_t>(block[i] == ',') << i;
#endif
  return count >= 64 ? mask : mask & ((uint64_t{1} << count) - 1);
}

}  // namespace

bool NMEASentenceFramer::step(char c) {
  if (c == '$' || (c == '\n' && state != IDLE)) {
    const bool result = finishSentence();
    startSentence();
    return result;
  }
  if (state == IDLE) return false;
  if (length >= MAX_SENTENCE_LENGTH) {
    dropSentence();
    return false;
  }
  if (c == '*') {
    if (state == FIELDS) fieldsEnd = length;
    state = CHECKSUM;
    ++length;
    hasChecksumDigits = true;
    receivedChecksum.clear();
  } else if (state == CHECKSUM) {
    ++length;
    receivedChecksum += c;
  } else {
    addToField(c);
  }
  return false;
}

void NMEASentenceFramer::addToField(char c) {
  if (c != ',') {
    if (length - fieldStarts[fieldCount - 1] < MAX_FIELD_LENGTH) {
      text[length++] = c;
    } else {
      dropSentence();
    }
  } else if (fieldCount < MAX_FIELD_COUNT) {
    text[length++] = c;
    fieldStarts[fieldCount++] = static_cast<uint16_t>(length);
  } else {
    dropSentence();
  }
}

bool NMEASentenceFramer::parse(const char*& bytes, const char* end) {
  const char* p = bytes;
  while (p < end) {
    if (state == FIELDS) {
      p = takeFields(p, end);
    } else if (state == CHECKSUM) {
      p = takeChecksumDigits(p, end);
    } else {
      // Waiting, only "$" counts.
      p = findAnyOf<'$'>(p, end);
    }
    if (p == end) break;
    if (step(*p++)) {
      bytes = p;
      return true;
    }
  }
  bytes = p;
  return false;
}

// Takes the characters up to the next "*", "$" or line feed at once, then finds the commas among
// them. What breaks a bound drops the sentence, as it would character by character: the rest of
// the run holds no "$", which alone would end the wait for the next sentence.
const char* NMEASentenceFramer::takeFields(const char* p, const char* end) {
  const char* stop = findAnyOf<'*', '$', '\n'>(p, end);
  const size_t count = static_cast<size_t>(stop - p);
  if (count > MAX_SENTENCE_LENGTH - length) {
    dropSentence();
    return stop;
  }
  const size_t start = length;
  std::memcpy(text.data() + start, p, count);
  length += count;
  for (size_t offset = 0; offset < count; offset += 64) {
    const size_t base = start + offset;
    // The received bytes where 64 of them can be read, else their copy, which has the room:
    // reading the copy right after writing it waits for the writes to land.
    const char* block = end - (p + offset) >= 64 ? p + offset : text.data() + base;
    for (uint64_t commas = commaMask(block, block + (count - offset)); commas != 0; commas &= commas - 1) {
      const size_t position = base + static_cast<size_t>(__builtin_ctzll(commas));
      if (position - fieldStarts[fieldCount - 1] > MAX_FIELD_LENGTH || fieldCount >= MAX_FIELD_COUNT) {
        dropSentence();
        return stop;
      }
      fieldStarts[fieldCount++] = static_cast<uint16_t>(position + 1);
    }
  }
  if (length - fieldStarts[fieldCount - 1] > MAX_FIELD_LENGTH) dropSentence();
  return stop;
}

// Takes the characters up to the next "*", "$" or line feed as checksum digits, as far as the
// sentence's bound allows.
const char* NMEASentenceFramer::takeChecksumDigits(const char* p, const char* end) {
  const char* stop = findAnyOf<'*', '$', '\n'>(p, end);
  const size_t count = std::min(static_cast<size_t>(stop - p), MAX_SENTENCE_LENGTH - length);
  receivedChecksum.append(p, count);
  length += count;
  if (p + count < stop) dropSentence();
  return stop;
}

// The exclusive or of every character between "$" and "*", commas included, eight at a time.
unsigned NMEASentenceFramer::computedChecksum() const {
  uint64_t wide = 0;
  size_t i = 0;
  for (; i + 8 <= fieldsEnd; i += 8) {
    uint64_t eight = 0;
    std::memcpy(&eight, text.data() + i, 8);
    wide ^= eight;
  }
  unsigned sum = 0;
  for (; i < fieldsEnd; ++i) sum ^= static_cast<unsigned char>(text[i]);
  for (int shift = 0; shift < 64; shift += 8) sum ^= static_cast<unsigned>(wide >> shift) & 0xFF;
  return sum;
}

bool NMEASentenceFramer::checksumMatches() const {
  if (!hasChecksumDigits && requireChecksumDigits) return false;
  return receivedValue(receivedChecksum) == computedChecksum();
}

bool NMEASentenceFramer::finishSentence() {
  if (!additionalParser || fieldCount == 0) return false;
  if (state == FIELDS) fieldsEnd = length;
  // Refilled rather than resized: resizing calls out of line to fill what is overwritten anyway.
  fields.clear();
  for (size_t i = 0; i + 1 < fieldCount; ++i)
    fields.emplace_back(text.data() + fieldStarts[i], fieldStarts[i + 1] - 1u - fieldStarts[i]);
  fields.emplace_back(text.data() + fieldStarts[fieldCount - 1], fieldsEnd - fieldStarts[fieldCount - 1]);
  return additionalParser->parse(fields, checksumMatches());
}

void NMEASentenceFramer::startSentence() {
  state = FIELDS;
  hasChecksumDigits = false;
  fieldStarts[0] = 0;
  fieldCount = 1;
  length = 0;
}

void NMEASentenceFramer::dropSentence() {
  state = IDLE;
  fieldCount = 0;
}
