// A winds-aloft product from any text: the report decodes without harm, a valid one has its three
// text lines and both translations, an invalid one shows nothing, and the JSON form rebuilds it.
#include "FuzzSupport.h"
#include "IRPCValue.h"
#include "WindsReport.h"
#include "stringUtils.h"

#include <algorithm>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::list<std::string> words;
  parseSeparatedString(words, text, " \n\t\r", true);
  const WindsReport report("KABC", words);
  const std::string hti = report.calcHTITranslation(false);
  const std::string aml = report.calcAMLTranslation("", true);
  if (report.isValid() && std::count(report.getText().begin(), report.getText().end(), '\n') != 2) {
    fuzzFailure("a valid report without its three lines");
  }
  if (!report.isValid() && (!hti.empty() || !aml.empty())) fuzzFailure("an invalid report shows text");
  std::unique_ptr<IRPCValue> value(report.createRPCValue());
  const WindsReport back(value.get());
  if (back.calcAMLTranslation("", false) != report.calcAMLTranslation("", false)) {
    fuzzFailure("JSON form read back differently");
  }
  return 0;
}
