#ifndef VANTREL_RECORDFUZZHARNESS_H
#define VANTREL_RECORDFUZZHARNESS_H

#include "ISensorData.h"
#include "diagnostics.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

// Feeds one input as a body to a fresh record, prints it, and checks that what the record then
// writes, read into a second fresh record, is written again byte for byte. Any over-read is the
// sanitizers' to find; a body that does not survive its own round trip aborts.
template <typename MakeRecord>
void fuzzRecordBody(MakeRecord makeRecord, const uint8_t* data, size_t size) {
  static const bool quiet = (setDiagnosticsSink([](const std::string&) {}), true);
  (void)quiet;
  std::unique_ptr<ISensorData> record(makeRecord());
  record->deserialize(data, size > INT_MAX ? INT_MAX : static_cast<int>(size));
  record->print();
  int length = 0;
  const auto* body = static_cast<const unsigned char*>(record->serialize(&length));
  const std::vector<unsigned char> written(body, body + length);
  std::unique_ptr<ISensorData> again(makeRecord());
  again->deserialize(written.data(), length);
  if (again->getType() != record->getType()) std::abort();
  const auto* rewritten = static_cast<const unsigned char*>(again->serialize(&length));
  if (std::vector<unsigned char>(rewritten, rewritten + length) != written) std::abort();
}

// The first input byte chooses one of the makers, the rest is the body.
template <size_t N, typename Maker>
void fuzzOneOf(const Maker (&makers)[N], const uint8_t* data, size_t size) {
  if (size == 0) return;
  fuzzRecordBody(makers[data[0] % N], data + 1, size - 1);
}

#endif
