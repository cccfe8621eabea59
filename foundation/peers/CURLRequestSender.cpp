/*
 * Posts request bodies to one URL through libcurl and collects the answers in memory. The
 * constructor sets the options that stay the same; sendRequest adds the body and time limit, then
 * blocks while transfer drives the handle and the callbacks fill answer and contentTypeOk. The
 * result is 0 for a completed JSON answer, 1 when the transfer did not complete and 2 for another
 * content type. abortTransfers can end the wait from another thread.
 */
#include "CURLRequestSender.h"

#include <curl/curl.h>
#include <strings.h>

#include <cstring>

namespace {

// Together these end a transfer that stays below 30 bytes per second for 30 seconds.
const long lowSpeedSeconds = 30;
const long lowSpeedBytesPerSecond = 30;
const long connectTimeoutSeconds = 10;
// The longest wait for the server between two looks at the abort flag; abortTransfers wakes the
// wait at once, so this only bounds a wake-up that got lost.
const int pollMs = 1000;

bool beginsWithNoCase(const char* data, size_t length, const char* prefix) {
  const size_t prefixLength = strlen(prefix);
  return length >= prefixLength && strncasecmp(data, prefix, prefixLength) == 0;
}

}  // namespace

CURLRequestSender::CURLRequestSender(const std::string& url, bool skipPeerVerification, bool skipHostVerification,
                                     bool acceptCompressedAnswers, const std::string& authorityFile)
    : curl(curl_easy_init()), multi(curl_multi_init()) {
  headers = curl_slist_append(headers, "Content-Type: application/json");
  // The object still exists without a handle; sendRequest then answers 1.
  if (!curl) return;
  // Keeps libcurl from using signals for its timeouts, which would affect the whole process when
  // several threads run.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_NOPROXY, "localhost,127.0.0.1");
  if (skipPeerVerification) curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 0L);
  if (skipHostVerification) curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 0L);
  if (!authorityFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, authorityFile.c_str());
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, this);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &CURLRequestSender::header_callback);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &CURLRequestSender::write_callback);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, lowSpeedSeconds);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, lowSpeedBytesPerSecond);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, connectTimeoutSeconds);
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  if (acceptCompressedAnswers) curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
  // libcurl keeps only the pointer to this list, so the destructor frees it after the handle.
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
}

CURLRequestSender::~CURLRequestSender() {
  if (curl) curl_easy_cleanup(curl);
  if (multi) curl_multi_cleanup(multi);
  curl_slist_free_all(headers);
}

void CURLRequestSender::abortTransfers() {
  // Set before the wake-up, so that the loop in transfer finds the flag when its poll returns.
  aborted = true;
  if (multi) curl_multi_wakeup(multi);
}

void CURLRequestSender::setTransferTimeLimit(unsigned milliseconds) { transferTimeLimitMs = milliseconds; }

int CURLRequestSender::sendRequest(const std::string& request, std::string& response) {
  // Stays true when no Content-Type header arrives, so such an answer gives 0.
  contentTypeOk = true;
  answer.clear();
  response.clear();
  if (!curl || !multi || aborted) return 1;
  // The body is not copied: request must stay unchanged until transfer has returned. Its size is
  // passed separately, so NUL bytes do not cut it short.
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.data());
  curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.size()));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(transferTimeLimitMs.load()));
  const bool completed = transfer();
  // Done before the check, so a failed transfer still hands over what had arrived.
  response.swap(answer);
  answer.clear();
  if (!completed) return 1;
  return contentTypeOk ? 0 : 2;
}

bool CURLRequestSender::transfer() {
  if (curl_multi_add_handle(multi, curl) != CURLM_OK) return false;
  int running = 1;
  while (!aborted && curl_multi_perform(multi, &running) == CURLM_OK && running > 0)
    if (curl_multi_poll(multi, nullptr, 0, pollMs, nullptr) != CURLM_OK) break;
  bool completed = false;
  int left = 0;
  // The result must be read before the handle is removed, which invalidates the message. An
  // unfinished transfer has no such message and counts as not completed.
  while (CURLMsg* message = curl_multi_info_read(multi, &left))
    if (message->msg == CURLMSG_DONE) completed = message->data.result == CURLE_OK;
  // Lets the next request add the same handle again.
  curl_multi_remove_handle(multi, curl);
  return completed;
}

// Header names are case-insensitive (HTTP/2 sends them in lower case), so the match is too.
size_t CURLRequestSender::header_callback(char* data, size_t size, size_t count, void* sender) {
  const size_t length = size * count;
  // The data has no terminating NUL, hence the explicit length.
  if (beginsWithNoCase(data, length, "Content-Type:"))
    static_cast<CURLRequestSender*>(sender)->contentTypeOk =
        std::string(data, length).find("application/json") != std::string::npos;
  return length;
}

size_t CURLRequestSender::write_callback(char* data, size_t size, size_t count, void* sender) {
  const size_t length = size * count;
  static_cast<CURLRequestSender*>(sender)->answer.append(data, length);
  // Any other count would make libcurl fail the transfer.
  return length;
}
