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
  // The service's address; the maker's host is filled in by whoever ships the program.
  static const char* const defaultEndpoint;
  // The endpoint "serviceEndpoint" of the unnamed section of desktopConfig.ini sets (a test installation or a
  // private service); defaultEndpoint without it.
  static std::string configuredEndpoint(const IniFile& desktopConfig);

  // Null when the endpoint is neither HTTPS nor plain HTTP to a loopback address.
  static std::unique_ptr<CloudServiceClient> create(const std::string& endpoint);
  ~CloudServiceClient();
  CloudServiceClient(const CloudServiceClient&) = delete;
  CloudServiceClient& operator=(const CloudServiceClient&) = delete;

  IRPC* getRPC() const { return rpc.get(); }

  static bool isAllowedEndpoint(const std::string& endpoint);

 private:
  explicit CloudServiceClient(const std::string& endpoint);

  // The client goes first: it stops its worker before the sender goes.
  std::unique_ptr<IRequestSender> sender;
  std::unique_ptr<IRPC> rpc;
};

#endif
