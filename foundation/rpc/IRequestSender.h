#ifndef VANTREL_IREQUESTSENDER_H
#define VANTREL_IREQUESTSENDER_H

#include <string>

// Texts of the results of IRequestSender::sendRequest.
inline const char* const requestSenderErrorMessage[3] = {
    "Success",                           // the answer is in response
    "Sending of request unsuccessful.",  // not sent, or no answer arrived
    "Bad response from server.",         // an answer arrived but is not declared as JSON
};

// Carries one request and its answer.
class IRequestSender {
 public:
  virtual ~IRequestSender() = default;
  // Sends the request text and stores the whole answer text; returns an index into
  // requestSenderErrorMessage.
  virtual int sendRequest(const std::string& request, std::string& response) = 0;
  // Called from another thread by the sender's user when it shuts down: a sendRequest under way
  // ends soon with 1, and so does every later one, at once. Nothing to do for a sender that
  // cannot be kept waiting.
  virtual void abortTransfers() {}
};

#endif
