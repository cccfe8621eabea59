// The recent destinations file ("data/recent"): whatever its bytes, 15 entries are read, written back
// as 60 bytes that read again the same, and a choice keeps 15 entries with the chosen one first and
// every other entry in its order.
#include "FuzzSupport.h"
#include "RecentDestinations.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RecentDestinations recent;
  recent.read(std::string(reinterpret_cast<const char*>(data), size));
  const std::string written = recent.bytes();
  if (written.size() != RecentDestinations::CAPACITY * 4) fuzzFailure("not 15 entries written");
  RecentDestinations again;
  again.read(written);
  if (again.inOrder() != recent.inOrder()) fuzzFailure("the written entries read back differently");
  const RecentDestinations::Entries before = recent.inOrder();
  const int chosen = before[before.size() / 2] ^ 1;
  recent.choose(chosen);
  const RecentDestinations::Entries& after = recent.inOrder();
  if (after.front() != chosen) fuzzFailure("the choice is not the most recent entry");
  std::vector<int> rest(before.begin(), before.end());
  const auto found = std::find(rest.begin(), rest.end(), chosen);
  rest.erase(found != rest.end() ? found : std::prev(rest.end()));
  if (!std::equal(rest.begin(), rest.end(), after.begin() + 1)) fuzzFailure("the other entries lost their order");
  return 0;
}
