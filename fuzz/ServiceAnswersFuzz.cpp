// The online service's answers to the download manager from any bytes read as JSON: the packages
// taken are records of the answer, in its order, and no name taken leads out of the folder the
// program writes it into (data/Packages/<name>.ini), as the file system resolves the path.
#include "FuzzSupport.h"
#include "IRPCValue.h"
#include "JSONParser.h"
#include "serviceAnswers.h"

#include <memory>
#include <string>
#include <vector>

namespace {

const char* const kServiceFuzzPackages = "/data/Packages/";

// The "name" of each record of the answer that has a text there, in order.
std::vector<std::string> recordNamesOf(const IRPCValue* value) {
  std::vector<std::string> names;
  if (!value || value->getType() != IRPCValue::TYPE_ARRAY) return names;
  for (const IRPCValue* record : static_cast<const ArrayValue*>(value)->values) {
    if (!record || record->getType() != IRPCValue::TYPE_OBJECT) continue;
    const auto& members = static_cast<const ObjectValue*>(record)->values;
    const auto name = members.find("name");
    if (name != members.end() && name->second && name->second->getType() == IRPCValue::TYPE_STRING)
      names.push_back(static_cast<const StringValue*>(name->second)->value);
  }
  return names;
}

// Each taken name in turn found among the records after the one the name before came from.
template <typename Taken>
void checkTakenInOrder(const std::vector<Taken>& taken, const std::vector<std::string>& records) {
  size_t next = 0;
  for (const Taken& item : taken) {
    while (next < records.size() && records[next] != item.name) ++next;
    if (next == records.size()) fuzzFailure("a package taken that the answer does not hold in this order");
    ++next;
    if (!namesFileInFolder(kServiceFuzzPackages, item.name + ".ini")) fuzzFailure("a package name taken leaves its folder");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  JSONParser parser;
  parser.parse(reinterpret_cast<const char*>(data), size);
  const std::unique_ptr<IRPCValue> value(parser.stealResult());
  const std::vector<std::string> records = recordNamesOf(value.get());
  const std::vector<SubscriptionDataElement> offer = readSubscriptionData(value.get());
  checkTakenInOrder(offer, records);
  for (const SubscriptionDataElement& element : offer) packageSizeText(element.spaceReq);
  checkTakenInOrder(readReceivedFiles(value.get()), records);
  UpgradeInfo info;
  if (readUpgradeInfo(value.get(), info)) isNewerProgram(info);
  globalMessageOf(value.get());
  createsAccountInApp(value.get());
  return 0;
}
