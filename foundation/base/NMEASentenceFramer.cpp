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

// Sixteen bytes of a run of fields: bit i of `stops` is set when byte i ends the fields ("*", "$"
// or a line feed), of `commas` when it is a comma.
struct FieldBlockMasks {
  unsigned stops;
  unsigned commas;
};

#if defined(__SSE2__)
using FieldBlock = __m128i;

FieldBlock loadFieldBlock(const char* bytes) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)); }

unsigned bytesEqualTo(FieldBlock block, char c) {
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_set1_epi8(c))));
}

void storeFieldBlock(char* to, FieldBlock block) { _mm_storeu_si128(reinterpret_cast<__m128i*>(to), block); }

// The block with its bytes from `count` on zero.
FieldBlock firstBytes(FieldBlock block, size_t count) {
  alignas(16) static constexpr signed char kFirstBytesMasks[32] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                                                   -1, -1, -1, -1, -1};
  return _mm_and_si128(block, _mm_loadu_si128(reinterpret_cast<const __m128i*>(kFirstBytesMasks + 16 - count)));
}

FieldBlock xorOfBlocks(FieldBlock a, FieldBlock b) { return _mm_xor_si128(a, b); }

FieldBlock zeroFieldBlock() { return _mm_setzero_si128(); }

// The exclusive or of the block's bytes.
unsigned xorOfBytes(FieldBlock block) {
  block = _mm_xor_si128(block, _mm_srli_si128(block, 8));
  block = _mm_xor_si128(block, _mm_srli_si128(block, 4));
  block = _mm_xor_si128(block, _mm_srli_si128(block, 2));
  block = _mm_xor_si128(block, _mm_srli_si128(block, 1));
  return static_cast<unsigned>(_mm_cvtsi128_si32(block)) & 0xFF;
}
#else
struct FieldBlock {
  char bytes[16];
};

FieldBlock loadFieldBlock(const char* bytes) {
  FieldBlock block;
  std::memcpy(block.bytes, bytes, 16);
  return block;
}

unsigned bytesEqualTo(const FieldBlock& block, char c) {
  unsigned mask = 0;
  for (unsigned i = 0; i < 16; ++i) mask |= static_cast<unsigned>(block.bytes[i] == c) << i;
  return mask;
}

void storeFieldBlock(char* to, const FieldBlock& block) { std::memcpy(to, block.bytes, 16); }

FieldBlock firstBytes(FieldBlock block, size_t count) {
  std::memset(block.bytes + count, 0, sizeof block.bytes - count);
  return block;
}

FieldBlock xorOfBlocks(FieldBlock a, const FieldBlock& b) {
  for (size_t i = 0; i < sizeof a.bytes; ++i) a.bytes[i] ^= b.bytes[i];
  return a;
}

FieldBlock zeroFieldBlock() { return FieldBlock{}; }

unsigned xorOfBytes(const FieldBlock& block) {
  unsigned sum = 0;
  for (char byte : block.bytes) sum ^= static_cast<unsigned char>(byte);
  return sum;
}
#endif

FieldBlockMasks fieldBlockMasks(const FieldBlock& block) {
  return {bytesEqualTo(block, '*') | bytesEqualTo(block, '$') | bytesEqualTo(block, '\n'), bytesEqualTo(block, ',')};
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
      checksum ^= static_cast<unsigned char>(c);
    } else {
      dropSentence();
    }
  } else if (fieldCount < MAX_FIELD_COUNT) {
    text[length++] = c;
    checksum ^= static_cast<unsigned char>(c);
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

// Takes the characters up to the next "*", "$" or line feed, 16 at a time: each block is copied,
// its commas start fields and its characters join the checksum in one pass. What breaks a bound
// drops the sentence, as it would character by character: the rest of the run holds no "$", which
// alone would end the wait for the next sentence.
const char* NMEASentenceFramer::takeFields(const char* p, const char* end) {
  FieldBlock sum = zeroFieldBlock();
  while (p < end) {
    // The last bytes of the buffer are read from a copy, so that no read passes its end.
    const size_t available = std::min(static_cast<size_t>(end - p), size_t{16});
    char tail[16];
    if (available < 16) {
      std::memset(tail, 0, sizeof tail);
      std::memcpy(tail, p, available);
    }
    const FieldBlock block = loadFieldBlock(available < 16 ? tail : p);
    const FieldBlockMasks masks = fieldBlockMasks(block);
    const auto count = static_cast<size_t>(__builtin_ctz(masks.stops | 1u << available));
    if (count > MAX_SENTENCE_LENGTH - length) return dropSentenceOfRun(p, end);
    for (unsigned commas = masks.commas & ((1u << count) - 1); commas != 0; commas &= commas - 1) {
      const size_t position = length + static_cast<size_t>(__builtin_ctz(commas));
      if (position - fieldStarts[fieldCount - 1] > MAX_FIELD_LENGTH || fieldCount >= MAX_FIELD_COUNT)
        return dropSentenceOfRun(p, end);
      fieldStarts[fieldCount++] = static_cast<uint16_t>(position + 1);
    }
    storeFieldBlock(text.data() + length, block);
    sum = xorOfBlocks(sum, firstBytes(block, count));
    length += count;
    p += count;
    if (count < available) break;
  }
  checksum ^= xorOfBytes(sum);
  if (length - fieldStarts[fieldCount - 1] > MAX_FIELD_LENGTH) dropSentence();
  return p;
}

const char* NMEASentenceFramer::dropSentenceOfRun(const char* p, const char* end) {
  dropSentence();
  return findAnyOf<'*', '$', '\n'>(p, end);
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

bool NMEASentenceFramer::checksumMatches() const {
  if (!hasChecksumDigits && requireChecksumDigits) return false;
  return receivedValue(receivedChecksum) == checksum;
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
  checksum = 0;
  fieldStarts[0] = 0;
  fieldCount = 1;
  length = 0;
}

void NMEASentenceFramer::dropSentence() {
  state = IDLE;
  fieldCount = 0;
}
