// Both text conversions on any input: bytes to wide text and back must keep every byte of input the
// decoder accepted without replacement, and wide text (any 32-bit values) to bytes must read back to
// the same bytes when written again.
#include "FuzzSupport.h"
#include "utf8.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

void checkBytes(const std::string& bytes) {
  const std::wstring wide = convertUtf8ToWString(bytes);
  const std::string upToZero = bytes.substr(0, bytes.find('\0'));
  const bool replaced = std::count(wide.begin(), wide.end(), L'?') != std::count(upToZero.begin(), upToZero.end(), '?');
  const std::string back = convertWStringToUtf8String(wide);
  if (!replaced && back != upToZero) fuzzFailure("valid UTF-8 changed by a round trip");
  if (convertUtf8ToWString(back) != wide) fuzzFailure("wide text changed by a round trip");
}

void checkWide(const uint8_t* data, size_t size) {
  std::wstring wide(size / sizeof(wchar_t), L'\0');
  std::memcpy(&wide[0], data, wide.size() * sizeof(wchar_t));
  const std::string bytes = convertWStringToUtf8String(wide);
  if (convertWStringToUtf8String(convertUtf8ToWString(bytes)) != bytes) fuzzFailure("written UTF-8 changed by a round trip");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  checkBytes(std::string(reinterpret_cast<const char*>(data), size));
  checkWide(data, size);
  return 0;
}
