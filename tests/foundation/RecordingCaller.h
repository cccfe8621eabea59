/*
 * Turns each answer to a remote procedure call into one line of text that a test can compare,
 * frees the answer's value and then signals the test through an optional callback.
 */
#ifndef VANTREL_TEST_RECORDINGCALLER_H
#define VANTREL_TEST_RECORDINGCALLER_H

#include "IRemoteProcedureCaller.h"
#include "JSONWriter.h"

#include <functional>
#include <string>
#include <vector>

// Records every answer as one line of text: "result <user> <json>" or "error <user> <code> <message> <json data>".
class RecordingCaller : public IRemoteProcedureCaller {
 public:
  void OnProcedureResult(IRPCValue* result, unsigned userValue) override {
    answers.push_back("result " + std::to_string(userValue) + " " + text(result));
    // The text is built first because the value is owned here and gone after this line; deleting
    // null does nothing.
    delete result;
    if (onAnswer) onAnswer();
  }
  void OnProcedureError(int code, const std::string& message, IRPCValue* data, unsigned userValue) override {
    answers.push_back("error " + std::to_string(userValue) + " " + std::to_string(code) + " " + message + " " +
                      text(data));
    delete data;
    if (onAnswer) onAnswer();
  }

  std::vector<std::string> answers;
  // Called after the line is stored, so a callback can already read answers.back().
  std::function<void()> onAnswer;

 private:
  static std::string text(IRPCValue* v) { return v ? convertRPCValueToJSONString(*v, true) : "-"; }
};

#endif
