// A terrain index file of any bytes. Reading it never fails; every id it lists is one of its lines;
// and a list written back (with a one-line text and trailer) reads as the same list, text and
// trailer.
#include "FuzzSupport.h"
#include "terrainIndexFile.h"

#include <unistd.h>

#include <cstdlib>
#include <list>
#include <string>

namespace {

std::string folder;

void makeFolder() { folder = makeFuzzFolder("terrainindex"); }

FuzzSetUp setUp(&makeFolder);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::string text, trailer;
  const std::list<int> ids = parseTIText(bytes, &text, &trailer);
  size_t lines = 0;
  for (const char c : bytes) lines += c == '\n' ? 1 : 0;
  if (ids.size() > lines) fuzzFailure("more ids than lines");
  if (text.find('\n') != std::string::npos || trailer.find('\n') != std::string::npos) {
    fuzzFailure("a line end inside the text or the trailer");
  }
  const std::string path = folder + "common.ti";
  const std::string written = text.empty() ? "N/A" : text;
  if (!writeTIFile(path, written, ids, trailer)) fuzzFailure("cannot write the index");
  std::string again, againTrailer;
  if (parseTIFile(path, &again, &againTrailer) != ids || again != written || againTrailer != trailer) {
    fuzzFailure("a written index does not read back");
  }
  return 0;
}
