/*
 * Sets up libcurl easy handles, runs those added to a multi handle, and compares a finished file
 * with its checksum. A handle must be prepared before its transfer runs. Setup stops at the first
 * refused option, while a failed transfer does not stop the others; it only makes the final result
 * false.
 */
#include "downloadTransfers.h"

#include "SHA256.h"
#include "diagnostics.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>

namespace {

// Long enough not to matter, short enough that no wait on sockets outlasts libcurl's own timers.
constexpr int kTransferPollMs = 1000;

std::string lowerCaseChecksum(std::string text) {
  // The unsigned char parameter matters, since std::tolower is undefined for negative values other
  // than EOF.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::string sha256OfFile(const std::string& path, bool& ok) {
  ok = false;
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) return std::string();
  SHA256 hash;
  hash.init();
  unsigned char buffer[65536];
  size_t count;
  while ((count = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
    hash.update(buffer, static_cast<unsigned>(count));
  }
  // fread returns 0 both at the end and on a read error; without this test the digest of a partly
  // read file would count as valid.
  if (std::ferror(file.get())) return std::string();
  unsigned char digest[SHA256::DIGEST_SIZE];
  hash.final(digest);
  static const char digits[] = "0123456789abcdef";
  std::string text;
  for (const unsigned char byte : digest) {
    // High half first: the byte 0xA7 becomes "a7".
    text += digits[byte >> 4];
    text += digits[byte & 15];
  }
  ok = true;
  return text;
}

}  // namespace

bool prepareDownloadTransfer(void* curl, const TransferSecurity& security) {
  return applyVerifiedTransferOptions(curl, security) &&
         curl_easy_setopt(static_cast<CURL*>(curl), CURLOPT_FAILONERROR, 1L) == CURLE_OK;
}

// A null handle is refused before any option is set. libcurl keeps only the context pointer, so
// the context must outlive the transfer.
bool prepareWritingTransfer(void* curl, const TransferSecurity& security, TransferWriter writer, void* context) {
  return curl && prepareDownloadTransfer(curl, security) &&
         curl_easy_setopt(static_cast<CURL*>(curl), CURLOPT_WRITEFUNCTION, writer) == CURLE_OK &&
         curl_easy_setopt(static_cast<CURL*>(curl), CURLOPT_WRITEDATA, context) == CURLE_OK;
}

bool performMultiBlocking(void* handle) {
  CURLM* multi = static_cast<CURLM*>(handle);
  int running = 0;
  // The first call starts the transfers and sets running; with none added the loop is skipped.
  bool ok = curl_multi_perform(multi, &running) == CURLM_OK;
  while (ok && running > 0) {
    // Sleeps until a socket is ready or libcurl's next timer is due, at most the poll interval.
    if (curl_multi_poll(multi, nullptr, 0, kTransferPollMs, nullptr) != CURLM_OK) {
      diag("Waiting for the downloads failed.\n");
      ok = false;
      break;
    }
    ok = curl_multi_perform(multi, &running) == CURLM_OK;
  }
  int queued = 0;
  // Failures of single transfers show up only in these messages, not in the result of
  // curl_multi_perform. The queue is read to its end, even after a failed wait, so that each
  // failure is logged.
  while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
    if (message->msg != CURLMSG_DONE) {
      diag("Error: msg->msg: %d\n", static_cast<int>(message->msg));
      ok = false;
    } else if (message->data.result != CURLE_OK) {
      diag("Error: msg->data.result: %d (%s)\n", static_cast<int>(message->data.result),
           curl_easy_strerror(message->data.result));
      ok = false;
    }
  }
  return ok;
}

bool fileMatchesChecksum(const std::string& path, const std::string& checksum) {
  if (checksum.empty()) return false;
  bool readable = false;
  const std::string digest = sha256OfFile(path, readable);
  // The digest is written in lower case, so the expected checksum is lowered to match.
  return readable && digest == lowerCaseChecksum(checksum);
}
