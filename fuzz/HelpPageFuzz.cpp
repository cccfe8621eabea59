// The help pages' hypertext reader and HTML export on any bytes: reading is deterministic, and the
// export is one whole document whose page text never opens markup of its own.
#include "FuzzSupport.h"
#include "HelpDocument.h"
#include "hypertextParser.h"

#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view page(reinterpret_cast<const char*>(data), size);
  const auto first = parseHypertext(page);
  const auto second = parseHypertext(page);
  if ((first == nullptr) != (second == nullptr)) fuzzFailure("the same page read twice differently");
  if (first && first->toHTML() != second->toHTML()) fuzzFailure("the same page exported twice differently");

  HelpDocument document("/nonexistent-help-folder");
  document.setHTI(page);
  const std::string html = document.toHTML(std::string(page.substr(0, 32)));
  if (html.rfind("<!DOCTYPE HTML", 0) != 0 || html.size() < 7 || html.compare(html.size() - 7, 7, "</html>") != 0)
    fuzzFailure("the export is not one whole document");
  if (html.find("<script") != std::string::npos) fuzzFailure("page text opened markup");
  return 0;
}
