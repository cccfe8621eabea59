#ifndef VANTREL_JSONPARSERWITHRESULT_H
#define VANTREL_JSONPARSERWITHRESULT_H

#include "IJSONParser.h"

// Base of the sub-parsers: owns the value it has completed until someone steals it.
class JSONParserWithResult : public IJSONParser {
 public:
  JSONParserWithResult() = default;
  JSONParserWithResult(const JSONParserWithResult&) = delete;
  JSONParserWithResult& operator=(const JSONParserWithResult&) = delete;
  ~JSONParserWithResult() override;

  void reset() override;
  IRPCValue* stealResult() override;
  IRPCValue* getResult() override;
  virtual void deleteResult();

 protected:
  void setResult(IRPCValue* value);

  IRPCValue* result = nullptr;
};

#endif
