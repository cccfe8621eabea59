#include "CURLRequestSender.h"

#include <curl/curl.h>
#include <strings.h>

#include <cstring>

namespace {

const long lowSpeedSeconds = 30;
const long lowSpeedBytesPerSecond = 30;
const long connectTimeoutSeconds = 10;

bool beginsWithNoCase(const char* data, size_t length, const char* prefix) {
  const size_t prefixLength = strlen(prefix);
  return length >= prefixLength && strncasecmp(data, prefix, prefixLength) == 0;
}

}  // namespace

CURLRequestSender::CURLRequestSender(const std::string& url, bool skipPeerVerification, bool skipHostVerification,
                                     bool acceptCompressedAnswers)
    : curl(curl_easy_init()) {
  headers = curl_slist_append(headers, "Content-Type: application/json");
  if (!curl) return;
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_NOPROXY, "localhost,127.0.0.1");
  if (skipPeerVerification) curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 0L);
  if (skipHostVerification) curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 0L);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, this);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &CURLRequestSender::header_callback);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &CURLRequestSender::write_callback);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, lowSpeedSeconds);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, lowSpeedBytesPerSecond);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, connectTimeoutSeconds);
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  if (acceptCompressedAnswers) curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
}

CURLRequestSender::~CURLRequestSender() {
  if (curl) curl_easy_cleanup(curl);
  curl_slist_free_all(headers);
}

int CURLRequestSender::sendRequest(const std::string& request, std::string& response) {
  contentTypeOk = true;
  answer.clear();
  if (!curl) return 1;
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.data());
  curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.size()));
  const CURLcode code = curl_easy_perform(curl);
  response.swap(answer);
  answer.clear();
  if (code != CURLE_OK) return 1;
  return contentTypeOk ? 0 : 2;
}

// Header names are case-insensitive (HTTP/2 sends them in lower case), so the match is too.
size_t CURLRequestSender::header_callback(char* data, size_t size, size_t count, void* sender) {
  const size_t length = size * count;
  if (beginsWithNoCase(data, length, "Content-Type:"))
    static_cast<CURLRequestSender*>(sender)->contentTypeOk =
        std::string(data, length).find("application/json") != std::string::npos;
  return length;
}

size_t CURLRequestSender::write_callback(char* data, size_t size, size_t count, void* sender) {
  const size_t length = size * count;
  static_cast<CURLRequestSender*>(sender)->answer.append(data, length);
  return length;
}
