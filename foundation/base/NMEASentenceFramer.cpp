#include "NMEASentenceFramer.h"

#include "IAdditionalParser.h"
#include "findAnyOf.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace {

constexpr std::array<int8_t, 256> makeChecksumDigitValues() {
  std::array<int8_t, 256> values{};
  for (int8_t& value : values) value = -1;
  for (int digit = 0; digit < 10; ++digit) values['0' + digit] = static_cast<int8_t>(digit);
  for (int digit = 0; digit < 6; ++digit)
    values['A' + digit] = values['a' + digit] = static_cast<int8_t>(10 + digit);
  return values;
}

// Looked up rather than tested: checksum digits are random, so tests on them are mispredicted.
constexpr std::array<int8_t, 256> CHECKSUM_DIGIT_VALUES = makeChecksumDigitValues();

int hexDigit(char c) { return CHECKSUM_DIGIT_VALUES[static_cast<unsigned char>(c)]; }

// The checksum digits as strtoul reads them in base 16; two digits followed by anything that is no
// digit, as devices send them, without it.
unsigned long receivedValue(std::string_view digits) {
  if (digits.size() >= 2) {
    const int high = hexDigit(digits[0]);
    const int low = hexDigit(digits[1]);
    if (high >= 0 && low >= 0 && (digits.size() == 2 || hexDigit(digits[2]) < 0))
      return static_cast<unsigned long>(high * 16 + low);
  }
  char terminated[NMEASentenceFramer::MAX_SENTENCE_LENGTH + 1];
  std::memcpy(terminated, digits.data(), digits.size());
  terminated[digits.size()] = '\0';
  return std::strtoul(terminated, nullptr, 16);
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

// The exclusive or of the first `length` characters of the sentence buffer, whose room past them
// lets the last block be read whole.
unsigned xorOfText(const char* text, size_t length) {
  FieldBlock sum = zeroFieldBlock();
  for (; length >= 16; length -= 16, text += 16) sum = xorOfBlocks(sum, loadFieldBlock(text));
  return xorOfBytes(xorOfBlocks(sum, firstBytes(loadFieldBlock(text), length)));
}

// The fields of a sentence as views, from where each starts: what the field list is filled from.
struct FieldIterator {
  using iterator_category = std::forward_iterator_tag;
  using value_type = std::string_view;
  using difference_type = std::ptrdiff_t;
  using pointer = const std::string_view*;
  using reference = std::string_view;

  const char* text;
  const uint16_t* start;

  std::string_view operator*() const { return {text + start[0], static_cast<size_t>(start[1] - 1 - start[0])}; }
  FieldIterator& operator++() {
    ++start;
    return *this;
  }
  FieldIterator operator++(int) {
    FieldIterator before = *this;
    ++start;
    return before;
  }
  bool operator==(const FieldIterator& other) const { return start == other.start; }
  bool operator!=(const FieldIterator& other) const { return start != other.start; }
};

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
    plainEnd = 0;
    ++length;
    hasChecksumDigits = true;
    checksumDigitCount = 0;
  } else if (state == CHECKSUM) {
    ++length;
    checksumDigits[checksumDigitCount++] = c;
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
    openField(length);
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

// Takes the characters up to the next "*", "$" or line feed, 16 at a time: each block is copied and
// its commas start fields in one pass. What breaks a bound drops the sentence, as it would
// character by character: the rest of the run holds no "$", which alone would end the wait for the
// next sentence.
const char* NMEASentenceFramer::takeFields(const char* p, const char* end) {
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
    length += count;
    p += count;
    if (count < available) break;
  }
  if (length - fieldStarts[fieldCount - 1] > MAX_FIELD_LENGTH) {
    dropSentence();
  } else {
    plainEnd = plainEndOf(fieldStarts[fieldCount - 1]);
  }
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
  std::memcpy(checksumDigits.data() + checksumDigitCount, p, count);
  checksumDigitCount += count;
  length += count;
  if (p + count < stop) dropSentence();
  return stop;
}

bool NMEASentenceFramer::checksumMatches() const {
  if (!hasChecksumDigits && requireChecksumDigits) return false;
  return receivedValue({checksumDigits.data(), checksumDigitCount}) == xorOfText(text.data(), fieldsEnd);
}

bool NMEASentenceFramer::finishSentence() {
  if (!additionalParser || fieldCount == 0) return false;
  if (state == FIELDS) fieldsEnd = length;
  // Field i ends one before field i + 1 starts, the last one at the fields' end.
  fieldStarts[fieldCount] = static_cast<uint16_t>(fieldsEnd + 1);
  // Refilled in one insertion, which checks the room once, rather than field by field.
  fields.clear();
  fields.insert(fields.end(), FieldIterator{text.data(), fieldStarts.data()},
                FieldIterator{text.data(), fieldStarts.data() + fieldCount});
  return additionalParser->parse(fields, checksumMatches());
}

void NMEASentenceFramer::startSentence() {
  state = FIELDS;
  hasChecksumDigits = false;
  fieldCount = 0;
  length = 0;
  openField(0);
}

void NMEASentenceFramer::dropSentence() {
  state = IDLE;
  fieldCount = 0;
  plainEnd = 0;
}
