/*
 * Puts the shared HTTPS settings on one libcurl easy handle and folds each result into a single
 * flag, so one refused option is enough to make the whole call return false.
 */
#include "verifiedTransfer.h"

#include <curl/curl.h>

bool applyVerifiedTransferOptions(void* handle, const TransferSecurity& security) {
  CURL* curl = static_cast<CURL*>(handle);
  bool ok = curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https") == CURLE_OK;
  // Redirects have a protocol list of their own; the line above does not keep a redirect from
  // leading to plain HTTP.
  ok &= curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https") == CURLE_OK;
  ok &= curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK;
  ok &= curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
  if (!security.authorityFile.empty()) {
    ok &= curl_easy_setopt(curl, CURLOPT_CAINFO, security.authorityFile.c_str()) == CURLE_OK;
  }
  ok &= curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
  ok &= curl_easy_setopt(curl, CURLOPT_NOPROXY, "localhost,127.0.0.1") == CURLE_OK;
  ok &= curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, security.connectTimeoutSeconds) == CURLE_OK;
  ok &= curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, security.lowSpeedSeconds) == CURLE_OK;
  ok &= curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, security.lowSpeedBytesPerSecond) == CURLE_OK;
  ok &= curl_easy_setopt(curl, CURLOPT_USERAGENT, security.userAgent.c_str()) == CURLE_OK;
  return ok;
}
