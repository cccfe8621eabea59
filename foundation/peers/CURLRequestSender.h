#ifndef VANTREL_CURLREQUESTSENDER_H
#define VANTREL_CURLREQUESTSENDER_H

#include "IRequestSender.h"

#include <cstddef>
#include <string>

struct curl_slist;

// One HTTP POST per request through libcurl, with a JSON content type; an answer declared with
// another content type counts as a bad response. The same handle serves every request, so the
// connection may stay open between them. libcurl's global set-up is the application's job.
// Peer and host verification stay on unless a caller explicitly skips them; the online service
// must never be reached with either skipped.
class CURLRequestSender : public IRequestSender {
 public:
  CURLRequestSender(const std::string& url, bool skipPeerVerification, bool skipHostVerification,
                    bool acceptCompressedAnswers);
  CURLRequestSender(const CURLRequestSender&) = delete;
  CURLRequestSender& operator=(const CURLRequestSender&) = delete;
  ~CURLRequestSender() override;

  // 0 with the answer body in response, 1 when the transfer failed, 2 when the answer is not JSON.
  int sendRequest(const std::string& request, std::string& response) override;

  static size_t header_callback(char* data, size_t size, size_t count, void* sender);
  static size_t write_callback(char* data, size_t size, size_t count, void* sender);

 private:
  void* curl;  // the libcurl easy handle
  std::string answer;
  bool contentTypeOk = true;
  curl_slist* headers = nullptr;
};

#endif
