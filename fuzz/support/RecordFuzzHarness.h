#ifndef VANTREL_RECORDFUZZHARNESS_H
#define VANTREL_RECORDFUZZHARNESS_H

#include "FuzzSupport.h"
#include "ISensorData.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace recordfuzz {

// A fresh record must refuse the bytes (each given in a buffer of exactly their length), unless
// they are a whole body of their own, which the record then writes back unchanged.
template <typename MakeRecord>
void checkRefusedUnlessWhole(MakeRecord makeRecord, const std::vector<unsigned char>& bytes) {
  std::unique_ptr<ISensorData> record(makeRecord());
  if (!record->deserialize(bytes.data(), static_cast<int>(bytes.size()))) return;
  int length = 0;
  const auto* body = static_cast<const unsigned char*>(record->serialize(&length));
  if (static_cast<size_t>(length) != bytes.size() || !std::equal(bytes.begin(), bytes.end(), body))
    fuzzFailure("a body cut short or too long accepted (" + std::to_string(bytes.size()) + " bytes)");
}

// Every proper prefix of a well-formed body, and the body with one byte more, is of the wrong
// length. Only a list of equal entries may end after any entry and still be whole.
template <typename MakeRecord>
void checkWrongLengths(MakeRecord makeRecord, const std::vector<unsigned char>& body) {
  for (size_t length = 0; length < body.size(); ++length)
    checkRefusedUnlessWhole(makeRecord,
                            std::vector<unsigned char>(body.begin(), body.begin() + static_cast<long>(length)));
  std::vector<unsigned char> longer(body);
  longer.push_back(0);
  checkRefusedUnlessWhole(makeRecord, longer);
}

}  // namespace recordfuzz

// Feeds one input as a body to a fresh record, prints it, and checks that what the record then
// writes, read into a second fresh record, is written again byte for byte, and that the written
// body cut short or made longer is refused. Any over-read is the sanitizers' to find; a
// broken promise aborts.
template <typename MakeRecord>
void fuzzRecordBody(MakeRecord makeRecord, const uint8_t* data, size_t size) {
  std::unique_ptr<ISensorData> record(makeRecord());
  record->deserialize(data, size > INT_MAX ? INT_MAX : static_cast<int>(size));
  record->print();
  int length = 0;
  const auto* body = static_cast<const unsigned char*>(record->serialize(&length));
  const std::vector<unsigned char> written(body, body + length);
  std::unique_ptr<ISensorData> again(makeRecord());
  const char* broken = "a record body does not survive its own round trip";
  again->deserialize(written.data(), length);
  if (again->getType() != record->getType()) fuzzFailure(broken);
  const auto* rewritten = static_cast<const unsigned char*>(again->serialize(&length));
  if (std::vector<unsigned char>(rewritten, rewritten + length) != written) fuzzFailure(broken);
  recordfuzz::checkWrongLengths(makeRecord, written);
}

// The first input byte chooses one of the makers, the rest is the body.
template <size_t N, typename Maker>
void fuzzOneOf(const Maker (&makers)[N], const uint8_t* data, size_t size) {
  if (size == 0) return;
  fuzzRecordBody(makers[data[0] % N], data + 1, size - 1);
}

#endif
