#ifndef VANTREL_CURLREQUESTSENDER_H
#define VANTREL_CURLREQUESTSENDER_H

#include "IRequestSender.h"

#include <atomic>
#include <cstddef>
#include <string>

struct curl_slist;

// One HTTP POST per request through libcurl, with a JSON content type; an answer declared with
// another content type counts as a bad response. The same handle serves every request, so the
// connection may stay open between them. libcurl's global set-up is the application's job.
// Peer and host verification stay on unless a caller explicitly skips them; the online service
// must never be reached with either skipped. A transfer ends after a time limit at the latest, and
// at once when the sender's user shuts down (abortTransfers). The server's certificate is checked
// against the system's authorities, or only against those of an authority file when one is given (a
// private service, a test's own authority).
class CURLRequestSender : public IRequestSender {
 public:
  // Long enough for any answer of the service over a slow link; a transfer that takes longer has
  // hung, and every call behind it waits.
  static constexpr unsigned defaultTransferTimeLimitMs = 120000;

  CURLRequestSender(const std::string& url, bool skipPeerVerification, bool skipHostVerification,
                    bool acceptCompressedAnswers, const std::string& authorityFile = "");
  CURLRequestSender(const CURLRequestSender&) = delete;
  CURLRequestSender& operator=(const CURLRequestSender&) = delete;
  ~CURLRequestSender() override;

  // 0 with the answer body in response, 1 when the transfer failed, 2 when the answer is not JSON.
  int sendRequest(const std::string& request, std::string& response) override;
  // From any thread: the transfer under way ends at once with 1, and every later one fails at once.
  void abortTransfers() override;
  // From any thread: the longest time each later transfer may take, connecting included; 0 for none.
  void setTransferTimeLimit(unsigned milliseconds);

  static size_t header_callback(char* data, size_t size, size_t count, void* sender);
  static size_t write_callback(char* data, size_t size, size_t count, void* sender);

 private:
  // Runs the transfer until it ends or is aborted; true when it completed without error.
  bool transfer();

  void* curl;   // the libcurl easy handle
  void* multi;  // runs it, so that a wait for the server can be woken up
  std::string answer;
  bool contentTypeOk = true;
  curl_slist* headers = nullptr;
  std::atomic<bool> aborted{false};
  std::atomic<unsigned> transferTimeLimitMs{defaultTransferTimeLimitMs};
};

#endif
