#ifndef VANTREL_REQUESTBASEDJSONRPC2CLIENT_H
#define VANTREL_REQUESTBASEDJSONRPC2CLIENT_H

#include "IRPC.h"

class IRequestSender;
class RequestBasedJSONRPC2ClientPrivate;

// JSON-RPC 2.0 for peers that answer requests but never call back, such as a web service. A worker
// thread sends everything collected since its last pass as the body of one request (one request
// per line) through the sender, and hands the answers back to update. A call whose request could
// not be sent, or whose answer the response lacks, is answered with an error of the client's own.
class RequestBasedJSONRPC2Client : public IRPC {
 public:
  // sender must outlive the client; retries: further sends of a body whose sending failed.
  // Destruction aborts the sender's transfers (see IRequestSender::abortTransfers).
  RequestBasedJSONRPC2Client(IRequestSender* sender, unsigned retries, bool escapeControlCharacters);
  RequestBasedJSONRPC2Client(const RequestBasedJSONRPC2Client&) = delete;
  RequestBasedJSONRPC2Client& operator=(const RequestBasedJSONRPC2Client&) = delete;
  ~RequestBasedJSONRPC2Client() override;

  // Always accepted.
  bool callRemoteProcedure(const std::string& method, const std::vector<IRPCValue*>& params,
                           IRemoteProcedureCaller* caller, unsigned userValue, bool deleteParams) override;
  // Such a peer never calls: both only report that.
  void registerCallReceiver(const std::string& method, IRemoteProcedureCallReceiver* receiver) override;
  void unregisterCallReceiver(const std::string& method, IRemoteProcedureCallReceiver* receiver) override;
  void removeProcedureCaller(IRemoteProcedureCaller* caller) override;
  void update() override;

 private:
  RequestBasedJSONRPC2ClientPrivate* p;
};

#endif
