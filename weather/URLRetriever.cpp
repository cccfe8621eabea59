#include "URLRetriever.h"

#include <curl/curl.h>

namespace {

// A reply beyond this is no METAR/TAF text; the transfer stops rather than fill the memory.
constexpr size_t replyLimitBytes = 8u << 20;

}  // namespace

size_t URLRetriever::write_callback(char* data, size_t size, size_t count, void* body) {
  std::string& text = *static_cast<std::string*>(body);
  const size_t bytes = size * count;
  if (text.size() + bytes > replyLimitBytes) return 0;
  text.append(data, bytes);
  return bytes;
}

URLRetriever::URLRetriever(double timeoutSeconds) : AParallelFunction(timeoutSeconds) { params->callable = &URLRetriever::fetch; }

AParallelFunction::IValue* URLRetriever::actualFunction(IValue* argument) { return fetch(argument); }

AParallelFunction::IValue* URLRetriever::fetch(IValue* argument) {
  Reply* reply = new Reply();
  const Request* request = dynamic_cast<const Request*>(argument);
  CURL* curl = request ? curl_easy_init() : nullptr;
  if (!curl) {
    reply->error = "The download could not start.";
    return reply;
  }
  char errorText[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_NOPROXY, "localhost,127.0.0.1");
  curl_easy_setopt(curl, CURLOPT_URL, request->url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!request->authorityFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, request->authorityFile.c_str());
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, request->connectTimeoutMs);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, request->transferTimeoutMs);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &URLRetriever::write_callback);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply->body);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "Vantrel weather");
  const CURLcode result = curl_easy_perform(curl);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply->status);
  curl_easy_cleanup(curl);
  if (result != CURLE_OK) {
    reply->error = errorText[0] ? errorText : curl_easy_strerror(result);
    reply->body.clear();
  } else if (reply->status != 200) {
    reply->error = "The weather service answered with status " + std::to_string(reply->status) + ".";
    reply->body.clear();
  } else {
    reply->ok = true;
  }
  return reply;
}
