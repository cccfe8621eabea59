// The online service's answers to the download manager from any bytes read as JSON: every record
// taken has the members it needs, and no package name taken can leave its folder.
#include "FuzzSupport.h"
#include "IRPCValue.h"
#include "JSONParser.h"
#include "serviceAnswers.h"

#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  JSONParser parser;
  parser.parse(reinterpret_cast<const char*>(data), size);
  const std::unique_ptr<IRPCValue> value(parser.stealResult());
  for (const SubscriptionDataElement& element : readSubscriptionData(value.get())) {
    if (!isSafePackageName(element.name)) fuzzFailure("an offered package name can leave its folder");
    packageSizeText(element.spaceReq);
  }
  for (const ReceivedFile& file : readReceivedFiles(value.get())) {
    if (file.name.find('/') != std::string::npos || file.name.find("..") != std::string::npos) {
      fuzzFailure("a description's name can leave its folder");
    }
  }
  UpgradeInfo info;
  if (readUpgradeInfo(value.get(), info)) isNewerProgram(info);
  globalMessageOf(value.get());
  createsAccountInApp(value.get());
  return 0;
}
