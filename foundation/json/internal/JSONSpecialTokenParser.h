#ifndef VANTREL_JSONSPECIALTOKENPARSER_H
#define VANTREL_JSONSPECIALTOKENPARSER_H

#include "JSONParserWithResult.h"

#include <functional>
#include <string>

// One of the literal tokens true, false and null; the factory makes its value.
class JSONSpecialTokenParser : public JSONParserWithResult {
 public:
  JSONSpecialTokenParser(const std::string& token, std::function<IRPCValue*()> factory);

  void reset() override;
  int parse(char c, char next) override;

 private:
  int fail();

  std::string token;
  int matched = 0;  // -1 after a failure
  std::function<IRPCValue*()> factory;
};

#endif
