#ifndef VANTREL_JSONRPC2CLIENT_H
#define VANTREL_JSONRPC2CLIENT_H

#include "IRPCClient.h"
#include "IRPCValue.h"
#include "JSONRPCDispatcher.h"
#include "JSONStreamFramer.h"
#include "PendingRPCCalls.h"
#include "WakeSignal.h"

#include <condition_variable>
#include <list>
#include <mutex>
#include <string>

class ICommunicationEndpoint;

// A JSON-RPC 2.0 peer over one persistent byte stream: it calls and answers in both directions.
// Each connection has a network thread of its own that connects, negotiates, sends, receives,
// frames values, answers pings and ends a silent connection; the main thread only swaps message
// texts and received values with it in update, where answers and calls are dispatched.
// When a connection ends, every call still waiting for its answer is told so with an error.
class JSONRPC2Client : public IRPCClient {
 public:
  // reserved changes nothing.
  JSONRPC2Client(bool escapeControlCharacters, bool reserved);
  JSONRPC2Client(const JSONRPC2Client&) = delete;
  JSONRPC2Client& operator=(const JSONRPC2Client&) = delete;
  ~JSONRPC2Client() override;

  bool callRemoteProcedure(const std::string& method, const std::vector<IRPCValue*>& params,
                           IRemoteProcedureCaller* caller, unsigned userValue, bool deleteParams) override;
  void registerCallReceiver(const std::string& method, IRemoteProcedureCallReceiver* receiver) override;
  // Removes the registration when receiver is null or the registered one.
  void unregisterCallReceiver(const std::string& method, IRemoteProcedureCallReceiver* receiver) override;
  void removeProcedureCaller(IRemoteProcedureCaller* caller) override;
  void update() override;

  int getState() const override;
  // Ends the connection and waits for its thread. A thread stuck in a send to a peer that stopped
  // reading gets a quarter of a second; then its socket is shut down under it. So does destruction.
  void disconnect() override;
  // A ping interval of 4294967295 sends no pings; the time-out still ends a silent connection.
  bool connect(const IIPAddress& address, unsigned pingIntervalMs, unsigned pingTimeoutMs, unsigned connectTimeoutMs,
               IMetaProtocolHandler* handler) override;
  // Waits until the network thread has sent what update handed to it (or has ended).
  void flush() override;

  // Runs over an endpoint that is already connected, which the client owns from now on. The
  // times come in the reverse order of connect. False, and nothing changed, for a null endpoint.
  bool useSocket(ICommunicationEndpoint* endpoint, unsigned pingTimeoutMs, unsigned pingIntervalMs);
  // getSecs() of the last reception, as of the last update.
  double getLastReceiveTime() const;

 private:
  static void* threadEntry(void* client);
  bool startThread();
  void stopThread();
  void joinThread();
  void exchangeWithThread();
  void forgetEndedConnection();

  void clientMain();
  bool openConnection();
  void runConnection();
  bool receive(std::vector<char>& buffer, double now, double& lastReceive, double& lastPing, bool& received);
  void checkPing(double now, double& lastPing);
  // Sleeps until the socket has bytes, the thread is woken, or a ping or the silence limit is due;
  // true once the peer has ended its side of the stream (what it sent before is still read).
  bool waitForTraffic(int socket, double now, double lastReceive, double lastPing, bool peerEnded);
  // Ends that sleep: texts were handed to the thread, or it is to end. Any thread.
  void wakeThread();
  void takeValue(IRPCValue* value);
  void endThread();
  void setThreadState(int s);

  // Main thread.
  int state = STATE_IDLE;
  double lastReceiveTime = 0;
  std::list<std::string> mainOutgoing;
  std::list<IRPCValue*> mainIncoming;
  PendingRPCCalls pending;
  JSONRPCDispatcher dispatcher;
  bool threadRunning = false;  // started and not yet joined
  bool connectionEnded = false;  // its calls and queued texts are still to be dropped

  // Shared, guarded by mutex.
  std::mutex mutex;
  bool threadHasOutgoing = false;
  double sharedLastReceiveTime = 0;
  int threadState = STATE_IDLE;
  bool exitRequested = false;
  int streamHandle = -1;  // the socket under the connection while the thread uses it, or -1
  // Given while the network thread has something to do besides its socket.
  WakeSignal wake;
  bool threadEnded = false;
  // Told when the thread has sent what it took, and when it ends.
  std::condition_variable threadProgress;
  std::list<std::string> sharedOutgoing;
  std::list<IRPCValue*> sharedIncoming;

  // Network thread; set by the main thread only while no thread runs.
  IMetaProtocolHandler* handler = nullptr;
  std::list<std::string> threadOutgoing;
  std::list<IRPCValue*> threadIncoming;
  JSONStreamFramer framer;
  IIPAddress* address = nullptr;
  ICommunicationEndpoint* connection = nullptr;
  unsigned pingInterval = 0;
  unsigned pingTimeout = 0;
  unsigned connectTimeout = 0;
  bool escapeControlCharacters;
  unsigned long thread = 0;
};

#endif
