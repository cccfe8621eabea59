#ifndef VANTREL_JSONRPCMESSAGES_H
#define VANTREL_JSONRPCMESSAGES_H

// The JSON-RPC 2.0 message texts the system writes: one object per line with its members in a
// fixed order and spacing, which peers have been built against.

#include <string>
#include <vector>

class IRPCValue;

// Error codes and messages the system produces itself.
const int jsonRPCMethodNotFound = -32601;
const int jsonRPCInternalError = -32603;
// Told to every call still waiting when the connection that carried it ends.
extern const char* const jsonRPCConnectionClosedMessage;
// Told to a call whose answer arrived but cannot be read as a result or an error.
extern const char* const jsonRPCInvalidAnswerMessage;
// Told to a call whose request went out but whose answer the server's response lacks.
extern const char* const jsonRPCNoAnswerMessage;

// Length of the ping request including its line feed.
const unsigned jsonPingSize = 63;
// The ping request (id 0) and the answer to a peer's ping, which has no line feed.
extern const std::string jsonPingRequest;
extern const std::string jsonPingAnswer;

// One request, or a notification when id is null, ending in a line feed.
std::string makeJSONRPCRequest(const std::string& method, const std::vector<IRPCValue*>& params, unsigned* id,
                               bool escapeControlCharacters);

// The result response to the request with that id, ending in a line feed. The id is the one the
// request carried, in full.
std::string convertRPCValueToJSONResult(const IRPCValue& value, long id, bool escapeControlCharacters);

// The "Method not found" error response, without a line feed.
std::string makeJSONRPCMethodNotFound(const std::string& method, long id, bool escapeControlCharacters);

#endif
