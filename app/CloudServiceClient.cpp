/*
 * Reads the service's endpoint and secret from the desktop configuration and builds the request
 * sender with the RPC client on top of it. Objects are made through create, which writes a
 * diagnostic line and returns null for an empty or refused endpoint, so callers must test the
 * pointer before they ask for the RPC client.
 */
#include "CloudServiceClient.h"

#include "CURLRequestSender.h"
#include "IniFile.h"
#include "RequestBasedJSONRPC2Client.h"
#include "diagnostics.h"
#include "stringUtils.h"

const wchar_t* const CloudServiceClient::offNotice =
    L"The online service is off: none is configured for this installation.";

namespace {

bool isLoopbackHTTP(const std::string& endpoint) {
  for (const char* host : {"http://127.0.0.1", "http://[::1]", "http://localhost"}) {
    if (!isStringPrefixEqual(endpoint, host)) continue;
    const char next = endpoint.size() > std::string(host).size() ? endpoint[std::string(host).size()] : '/';
    if (next == '/' || next == ':') return true;
  }
  return false;
}

}  // namespace

std::string CloudServiceClient::configuredEndpoint(const IniFile& desktopConfig) {
  return desktopConfig.get("", "serviceEndpoint");
}

std::string CloudServiceClient::configuredClientSecret(const IniFile& desktopConfig) {
  return desktopConfig.get("", "serviceClientSecret");
}

bool CloudServiceClient::isAllowedEndpoint(const std::string& endpoint) {
  return (isStringPrefixEqual(endpoint, "https://") && endpoint.size() > 8) || isLoopbackHTTP(endpoint);
}

std::unique_ptr<CloudServiceClient> CloudServiceClient::create(const std::string& endpoint,
                                                               const std::string& authorityFile) {
  if (endpoint.empty()) {
    diag("No online service is configured: desktopConfig.ini names no serviceEndpoint.\n");
    return nullptr;
  }
  if (!isAllowedEndpoint(endpoint)) {
    diag("Online service endpoint refused, only HTTPS is used: %s\n", endpoint.c_str());
    return nullptr;
  }
  return std::unique_ptr<CloudServiceClient>(new CloudServiceClient(endpoint, authorityFile));
}

// Neither peer nor host verification is ever skipped. Control characters are escaped: the
// service reads one call per line, and the feedback text holds line breaks.
CloudServiceClient::CloudServiceClient(const std::string& endpoint, const std::string& authorityFile)
    : sender(std::make_unique<CURLRequestSender>(endpoint, false, false, false, authorityFile)),
      rpc(std::make_unique<RequestBasedJSONRPC2Client>(sender.get(), 1, true)) {}

// The RPC client was given a bare pointer to the sender, so it has to be destroyed while the
// sender still exists.
CloudServiceClient::~CloudServiceClient() { rpc.reset(); }
