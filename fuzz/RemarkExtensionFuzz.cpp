// A remark of any bytes: its plain text and extension, written again, read back the same; merging
// it with itself keeps its extension.
#include "FuzzSupport.h"
#include "remarkExtensions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string remark(reinterpret_cast<const char*>(data), size);
  std::string plain;
  RemarkExtension extension;
  parseRemarksExtension(remark, &plain, &extension);
  if (findEndOfRealRemarks(remark) != plain.size()) fuzzFailure("the plain text ends elsewhere than the finder says");
  const std::string written = addExtensionsToRemark(plain, extension);
  std::string plainAgain;
  RemarkExtension extensionAgain;
  parseRemarksExtension(written, &plainAgain, &extensionAgain);
  if (plainAgain != plain || extensionAgain != extension) fuzzFailure("a remark does not survive its own round trip");
  RemarkExtension merged;
  parseRemarksExtension(mergeRemarksWithExtensions(remark, " ", remark), nullptr, &merged);
  if (merged != extension) fuzzFailure("merging a remark with itself changes its extension");
  return 0;
}
