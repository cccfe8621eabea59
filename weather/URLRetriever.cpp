/*
 * Downloads one page into memory and describes the outcome in a Reply. fetch sets up a libcurl
 * handle, lets write_callback gather the body straight into the Reply, then decides between three
 * ends: transfer error, wrong status or success. It works only with its argument and the Reply it
 * creates, so it does not depend on a living URLRetriever.
 */
#include "URLRetriever.h"

#include <curl/curl.h>

namespace {

// A reply beyond this is no METAR/TAF text; the transfer stops rather than fill the memory.
constexpr size_t replyLimitBytes = 8u << 20;

// Why a transfer failed, in the words of a pilot: the library's own text names hosts and protocol
// details that mean nothing in the cockpit.
const char* failureInWords(CURLcode result) {
  switch (result) {
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
      return "the weather service cannot be reached. Please check the internet connection.";
    case CURLE_OPERATION_TIMEDOUT: return "the weather service did not answer in time. Please try again later.";
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE: return "the connection to the weather service was lost. Please try again.";
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
      return "the weather service could not be verified as genuine, so nothing was taken from it.";
    // Also reached when write_callback stops an oversized reply, which libcurl reports as a write
    // error.
    default: return "the download failed. Please try again later.";
  }
}

}  // namespace

size_t URLRetriever::write_callback(char* data, size_t size, size_t count, void* body) {
  std::string& text = *static_cast<std::string*>(body);
  const size_t bytes = size * count;
  // Returning fewer bytes than were offered makes libcurl abort the transfer. The test comes
  // before the append, so the text never exceeds 8 MiB (8388608 bytes).
  if (text.size() + bytes > replyLimitBytes) return 0;
  text.append(data, bytes);
  return bytes;
}

URLRetriever::URLRetriever(double timeoutSeconds) : AParallelFunction(timeoutSeconds) { params->callable = &URLRetriever::fetch; }

AParallelFunction::IValue* URLRetriever::actualFunction(IValue* argument) { return fetch(argument); }

AParallelFunction::IValue* URLRetriever::fetch(IValue* argument) {
  Reply* reply = new Reply();
  const Request* request = dynamic_cast<const Request*>(argument);
  // A null argument or one of another type leaves curl null too, so both cases end in the same
  // error as a failed set-up.
  CURL* curl = request ? curl_easy_init() : nullptr;
  if (!curl) {
    reply->error = "the download could not start.";
    return reply;
  }
  // Signals act on the whole process, so libcurl must not use them for time-outs in a thread.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_NOPROXY, "localhost,127.0.0.1");
  curl_easy_setopt(curl, CURLOPT_URL, request->url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!request->authorityFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, request->authorityFile.c_str());
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, request->connectTimeoutMs);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, request->transferTimeoutMs);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &URLRetriever::write_callback);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply->body);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "Vantrel weather");
  const CURLcode result = curl_easy_perform(curl);
  // Has to be read before the clean-up frees the handle; it stays 0 when no response came.
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply->status);
  curl_easy_cleanup(curl);
  if (result != CURLE_OK) {
    reply->error = failureInWords(result);
    // Part of the body may have arrived before the failure.
    reply->body.clear();
  } else if (reply->status != 200) {
    // Redirects are not followed, so a 301 also ends here.
    reply->error = "the weather service is not available (it answered with status " + std::to_string(reply->status) +
                   "). Please try again later.";
    reply->body.clear();
  } else {
    reply->ok = true;
  }
  return reply;
}
