/*
 * Joins the message texts from fixed pieces and leaves the quoting of method names and the writing
 * of values to the JSON writer.
 */
#include "JSONRPCMessages.h"

#include "IRPCValue.h"
#include "JSONWriter.h"

const char* const jsonRPCConnectionClosedMessage = "Connection closed.";
const char* const jsonRPCInvalidAnswerMessage = "Invalid JSON-RPC answer.";
const char* const jsonRPCNoAnswerMessage = "No answer from server.";

std::string makeJSONRPCRequest(const std::string& method, const std::vector<IRPCValue*>& params, unsigned* id,
                               bool escapeControlCharacters) {
  std::string text = "{\"jsonrpc\": \"2.0\", \"method\": " + escapeAndQuoteJSONString(method, escapeControlCharacters) +
                     ", \"params\": [";
  const char* separator = "";
  for (const IRPCValue* param : params) {
    text += separator;
    // A null pointer keeps its place in the list, so 1, a null pointer and 2 give [1,null,2].
    text += param ? convertRPCValueToJSONString(*param, escapeControlCharacters) : "null";
    separator = ",";
  }
  text += "]";
  // The pointer decides, not the number, so id 0 is still written, as the ping needs.
  if (id) text += ", \"id\": " + std::to_string(*id);
  return text + "}\n";
}

// Must stay jsonPingSize bytes long: 51 up to the opening bracket of params, 1 for the closing
// one, 9 for the id and 2 for the brace and line feed make 63.
const std::string jsonPingRequest = [] {
  unsigned pingId = 0;
  return makeJSONRPCRequest("rc:ping", {}, &pingId, false);
}();
const std::string jsonPingAnswer = "{\"jsonrpc\": \"2.0\", \"result\": null, \"id\": 0}";

std::string convertRPCValueToJSONResult(const IRPCValue& value, long id, bool escapeControlCharacters) {
  return "{\"jsonrpc\": \"2.0\", \"result\": " + convertRPCValueToJSONString(value, escapeControlCharacters) +
         ", \"id\": " + std::to_string(id) + "}\n";
}

std::string makeJSONRPCMethodNotFound(const std::string& method, long id, bool escapeControlCharacters) {
  return "{\"jsonrpc\": \"2.0\", \"error\": {\"code\":" + std::to_string(jsonRPCMethodNotFound) +
         ", \"message\": \"Method not found\", \"data\": " + escapeAndQuoteJSONString(method, escapeControlCharacters) +
         "}, \"id\": " + std::to_string(id) + "}";
}
