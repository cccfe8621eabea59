#ifndef VANTREL_CLIENTSTATISTICS_H
#define VANTREL_CLIENTSTATISTICS_H

#include <functional>
#include <string>

class IRPC;

// What the program tells the online service about the device at start-up.
struct DeviceFacts {
  std::string deviceId;
  long memoryBytes = 0;
  long cpuCount = 0;
};

// Issues "sendClientStats" without waiting; its answer, or its failure, is dropped when it arrives
// in a later IRPC::update.
void sendClientStats(IRPC* rpc, const DeviceFacts& facts);

// The text "sendFeedback" carries: the account (empty when nobody is signed in) and the user's
// text with every ":" made two blanks and every ";" a ",".
std::string feedbackText(const std::string& accountId, const std::string& userText);

// Sends the feedback and waits for the answer, pumping the client and calling perFrame between
// polls (the waiting screen). True when the service answered with a result.
bool sendFeedback(IRPC* rpc, const std::string& accountId, const std::string& userText,
                  const std::function<void()>& perFrame);

#endif
