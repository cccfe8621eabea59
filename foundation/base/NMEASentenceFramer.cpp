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

// Writes where a field starts after each comma of the block, whose first byte is the sentence's
// character at `at`, from entry `count` of `starts` on; the field count after them.
size_t listCommas(uint16_t* starts, const FieldBlock& block, size_t at, size_t count) {
  for (unsigned commas = bytesEqualTo(block, ','); commas != 0; commas &= commas - 1)
    starts[count++] = static_cast<uint16_t>(at + 1 + static_cast<size_t>(__builtin_ctz(commas)));
  return count;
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
  if (state == FIELDS && fieldsEndingMark(c) != 0) endFields();
  if (c == '$' || (c == '\n' && state != IDLE)) {
    const bool result = finishSentence();
    startSentence();
    return result;
  }
  if (state == IDLE) return false;
  // Field characters come here only at the sentence's bound, which they break.
  if (length >= MAX_SENTENCE_LENGTH) {
    dropSentence();
    return false;
  }
  ++length;
  if (c == '*') {
    state = CHECKSUM;
    hasChecksumDigits = true;
    checksumDigitCount = 0;
  } else {
    checksumDigits[checksumDigitCount++] = c;
  }
  return false;
}

// The fields have ended: they are split, or the sentence is dropped when one breaks a bound, as it
// would have been when the bound was broken.
void NMEASentenceFramer::endFields() {
  plainEnd = 0;
  if (!listFields()) dropSentence();
}

// The fields end where the sentence has come to: where each starts and their checksum; false when a
// field is longer than MAX_FIELD_LENGTH or there are more than MAX_FIELD_COUNT.
bool NMEASentenceFramer::listFields() {
  listStoredCharacters();
  fieldsEnd = length;
  fieldStarts[fieldCount] = static_cast<uint16_t>(fieldsEnd + 1);
  // Fewer characters than a sentence may have fields break neither bound.
  return fieldsEnd < MAX_FIELD_COUNT || fieldsFitTheirBounds();
}

// Takes the characters stored one by one since the last listing into the field starts and the
// checksum, 16 at a time.
void NMEASentenceFramer::listStoredCharacters() {
  if (listedEnd == length) return;
  FieldBlock sum = zeroFieldBlock();
  size_t count = fieldCount;
  for (size_t at = listedEnd; at < length; at += 16) {
    const FieldBlock block = firstBytes(loadFieldBlock(text.data() + at), std::min(length - at, size_t{16}));
    sum = xorOfBlocks(sum, block);
    count = listCommas(fieldStarts.data(), block, at, count);
  }
  fieldCount = count;
  listedEnd = length;
  fieldsChecksum ^= xorOfBytes(sum);
}

bool NMEASentenceFramer::fieldsFitTheirBounds() const {
  if (fieldCount > MAX_FIELD_COUNT) return false;
  for (size_t i = 0; i < fieldCount; ++i) {
    if (static_cast<size_t>(fieldStarts[i + 1] - fieldStarts[i]) > MAX_FIELD_LENGTH + 1) return false;
  }
  return true;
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

// Copies the characters up to the next "*", "$" or line feed, 16 at a time, and lists their commas
// and sums them on the way. Past the sentence's bound the sentence is dropped, as it would be
// character by character: the rest of the run holds no "$", which alone would end the wait for the
// next sentence.
const char* NMEASentenceFramer::takeFields(const char* p, const char* end) {
  listStoredCharacters();
  FieldBlock sum = zeroFieldBlock();
  size_t count = fieldCount;
  while (p < end) {
    // The last bytes of the buffer are read from a copy, so that no read passes its end.
    const size_t available = std::min(static_cast<size_t>(end - p), size_t{16});
    char tail[16];
    if (available < 16) {
      std::memset(tail, 0, sizeof tail);
      std::memcpy(tail, p, available);
    }
    const FieldBlock block = loadFieldBlock(available < 16 ? tail : p);
    const unsigned stops = bytesEqualTo(block, '*') | bytesEqualTo(block, '$') | bytesEqualTo(block, '\n');
    const auto taken = static_cast<size_t>(__builtin_ctz(stops | 1u << available));
    if (taken > MAX_SENTENCE_LENGTH - length) {
      dropSentence();
      return findAnyOf<'$'>(p, end);
    }
    storeFieldBlock(text.data() + length, block);
    const FieldBlock fieldCharacters = firstBytes(block, taken);
    sum = xorOfBlocks(sum, fieldCharacters);
    count = listCommas(fieldStarts.data(), fieldCharacters, length, count);
    length += taken;
    p += taken;
    if (taken < available) break;
  }
  fieldCount = count;
  listedEnd = length;
  fieldsChecksum ^= xorOfBytes(sum);
  return p;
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
  return receivedValue({checksumDigits.data(), checksumDigitCount}) == fieldsChecksum;
}

bool NMEASentenceFramer::finishSentence() {
  if (!additionalParser || state == IDLE) return false;
  // Refilled in one insertion, which checks the room once, rather than field by field.
  fields.clear();
  fields.insert(fields.end(), FieldIterator{text.data(), fieldStarts.data()},
                FieldIterator{text.data(), fieldStarts.data() + fieldCount});
  return additionalParser->parse(fields, checksumMatches());
}

void NMEASentenceFramer::startSentence() {
  state = FIELDS;
  hasChecksumDigits = false;
  length = 0;
  fieldCount = 1;
  listedEnd = 0;
  fieldsChecksum = 0;
  plainEnd = MAX_SENTENCE_LENGTH;
}

void NMEASentenceFramer::dropSentence() {
  state = IDLE;
  plainEnd = 0;
}
