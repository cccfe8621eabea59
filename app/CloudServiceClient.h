#ifndef VANTREL_CLOUDSERVICECLIENT_H
#define VANTREL_CLOUDSERVICECLIENT_H

#include <memory>
#include <string>

class IniFile;
class IRPC;
class IRequestSender;

// The JSON-RPC client of the maker's online service: one HTTP request sender to the configured
// endpoint, with the server's certificate and host name always verified, under a request-based
// RPC client (one retry). Plain HTTP is refused except towards this machine (loopback).
class CloudServiceClient {
 public:
  // What every online screen says while the installation names no service.
  static const wchar_t* const offNotice;
  // The endpoint "serviceEndpoint" of the unnamed section of desktopConfig.ini sets: the maker's
  // service, given by whoever ships the program, a private one or a test's. Empty without it: the
  // installation has no online service.
  static std::string configuredEndpoint(const IniFile& desktopConfig);
  // The secret the service expects in the answers to its one-time values, "serviceClientSecret"
  // beside the endpoint; it comes with the service's address, never with the program's source.
  // Empty when none is configured: the calls that need it are then off.
  static std::string configuredClientSecret(const IniFile& desktopConfig);

  // Null when the endpoint is empty or neither HTTPS nor plain HTTP to a loopback address. With an
  // authority file, the server's certificate must be signed by one of its authorities.
  static std::unique_ptr<CloudServiceClient> create(const std::string& endpoint, const std::string& authorityFile = "");
  ~CloudServiceClient();
  CloudServiceClient(const CloudServiceClient&) = delete;
  CloudServiceClient& operator=(const CloudServiceClient&) = delete;

  IRPC* getRPC() const { return rpc.get(); }

  static bool isAllowedEndpoint(const std::string& endpoint);

 private:
  CloudServiceClient(const std::string& endpoint, const std::string& authorityFile);

  // The client goes first: it stops its worker before the sender goes.
  std::unique_ptr<IRequestSender> sender;
  std::unique_ptr<IRPC> rpc;
};

#endif
