#include "JSONRPC2Client.h"
#include "diagnostics.h"

#include "ICommunicationEndpoint.h"
#include "IIPAddress.h"
#include "IMetaProtocolHandler.h"
#include "IRPCValue.h"
#include "ISocket.h"
#include "JSONRPCMessages.h"
#include "SimpleSockets.h"
#include "Thread.h"
#include "ZSocket.h"
#include "redrawRequest.h"
#include "timing.h"

#include <poll.h>
#include <pthread.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <vector>

namespace {

const unsigned receiveBufferSize = 4096;
const unsigned zSocketBufferSize = 1048576;
const unsigned zSocketLevel = 9;
const unsigned noPings = UINT_MAX;
// A peer that never stops sending must not keep the thread from sending, pinging and exiting.
const int maxReadsPerPass = 256;
// How long a stop lets the network thread finish its pass before shutting its socket down under
// it: a thread stuck in a send to a peer that stopped reading would otherwise never end.
const int stopGraceMs = 250;

bool isPing(IRPCValue* value) {
  auto* object = value->getType() == IRPCValue::TYPE_OBJECT ? static_cast<ObjectValue*>(value) : nullptr;
  auto* method = static_cast<StringValue*>(getObjectField(object, "method", IRPCValue::TYPE_STRING));
  auto* id = static_cast<IntegerValue*>(getObjectField(object, "id", IRPCValue::TYPE_INTEGER));
  return method && method->value == "rc:ping" && id && id->value == 0;
}

void deleteValues(std::list<IRPCValue*>& values) {
  for (IRPCValue* v : values) delete v;
  values.clear();
}

void deleteParams(const std::vector<IRPCValue*>& params) {
  for (IRPCValue* p : params) delete p;
}

// The socket that carries the stream, or -1.
int socketHandleOf(ICommunicationEndpoint* endpoint) {
  if (auto* socket = dynamic_cast<ISocket*>(endpoint)) return socket->getSocketHandle();
  if (auto* compressed = dynamic_cast<ZSocket*>(endpoint)) return socketHandleOf(compressed->getInner());
  return -1;
}

}  // namespace

JSONRPC2Client::JSONRPC2Client(bool escape, bool /*reserved*/)
    : pending(2, PendingRPCCalls::NEWEST_FREE_ID_FIRST),
      dispatcher(this, pending, mainOutgoing, escape),
      framer([this](IRPCValue* value) { takeValue(value); }),
      escapeControlCharacters(escape) {}

JSONRPC2Client::~JSONRPC2Client() {
  // Nothing is delivered to callers or receivers during destruction.
  pending.clear();
  dispatcher.clearCallReceivers();
  update();
  stopThread();
  deleteValues(mainIncoming);
  deleteValues(sharedIncoming);
  // Only when a thread never started to take them over.
  delete connection;
  delete address;
}

// ---- Connection lifecycle (main thread) ----

bool JSONRPC2Client::connect(const IIPAddress& addr, unsigned pingIntervalMs, unsigned pingTimeoutMs,
                             unsigned connectTimeoutMs, IMetaProtocolHandler* metaHandler) {
  disconnect();
  address = addr.createNewCopy();
  connection = nullptr;
  pingInterval = pingIntervalMs;
  pingTimeout = pingTimeoutMs;
  connectTimeout = connectTimeoutMs;
  handler = metaHandler;
  return startThread();
}

bool JSONRPC2Client::useSocket(ICommunicationEndpoint* endpoint, unsigned pingTimeoutMs, unsigned pingIntervalMs) {
  if (!endpoint) return false;
  disconnect();
  connection = endpoint;
  address = nullptr;
  handler = nullptr;
  connectTimeout = 0;
  pingTimeout = pingTimeoutMs;
  pingInterval = pingIntervalMs;
  return startThread();
}

bool JSONRPC2Client::startThread() {
  {
    std::lock_guard<std::mutex> lock(mutex);
    threadState = STATE_CONNECTING;
    exitRequested = false;
    threadEnded = false;
  }
  state = STATE_CONNECTING;
  threadRunning = createThread(thread, &JSONRPC2Client::threadEntry, this, true, -1);
  if (threadRunning) return true;
  delete connection;
  connection = nullptr;
  delete address;
  address = nullptr;
  std::lock_guard<std::mutex> lock(mutex);
  state = threadState = STATE_IDLE;
  return false;
}

void JSONRPC2Client::joinThread() {
  if (!threadRunning) return;
  pthread_join(static_cast<pthread_t>(thread), nullptr);
  threadRunning = false;
}

// Asks the network thread to end and joins it. A connected thread still busy after the grace is
// stuck in a send: shutting the socket down makes that send fail at once. (One still connecting
// ends by its connect time-out.)
void JSONRPC2Client::stopThread() {
  if (!threadRunning) return;
  {
    std::lock_guard<std::mutex> lock(mutex);
    exitRequested = true;
  }
  wakeThread();
  {
    std::unique_lock<std::mutex> lock(mutex);
    threadProgress.wait_for(lock, std::chrono::milliseconds(stopGraceMs), [this] { return threadEnded; });
    // Under the mutex: the thread forgets the handle under it before it closes the socket.
    if (streamHandle >= 0) shutdown(streamHandle, SHUT_RDWR);
  }
  joinThread();
}

void JSONRPC2Client::disconnect() {
  update();
  // A thread that already gave up (state 0 or 3) may still be ending: it is joined all the same,
  // before anything it uses can be replaced.
  if (!threadRunning) return;
  stopThread();
  update();
}

void JSONRPC2Client::flush() {
  std::unique_lock<std::mutex> lock(mutex);
  threadProgress.wait(lock, [this] {
    return threadEnded || !threadRunning || (sharedOutgoing.empty() && !threadHasOutgoing);
  });
}

int JSONRPC2Client::getState() const { return state; }

double JSONRPC2Client::getLastReceiveTime() const { return lastReceiveTime; }

// Swaps texts and values with the network thread, and joins it once it has ended.
void JSONRPC2Client::exchangeWithThread() {
  bool ended = false;
  bool handed = false;
  {
    std::lock_guard<std::mutex> lock(mutex);
    state = threadState;
    lastReceiveTime = sharedLastReceiveTime;
    mainIncoming.splice(mainIncoming.end(), sharedIncoming);
    ended = threadEnded;
    threadEnded = false;
    if (ended) {
      // Texts for a connection that is gone are dropped with its calls.
      sharedOutgoing.clear();
      connectionEnded = true;
    }
    handed = !connectionEnded && !mainOutgoing.empty();
    if (handed) sharedOutgoing.splice(sharedOutgoing.end(), mainOutgoing);
  }
  if (handed) wakeThread();
  if (ended) joinThread();
}

void JSONRPC2Client::wakeThread() { wake.signal(); }

void JSONRPC2Client::update() {
  exchangeWithThread();
  // One value at a time, so that a callback that calls update again sees each value only once.
  while (!mainIncoming.empty()) {
    IRPCValue* value = mainIncoming.front();
    mainIncoming.pop_front();
    dispatcher.dispatch(value);
  }
  forgetEndedConnection();
}

// Once everything the ended connection delivered has been dispatched, no answer can arrive for its
// calls, and the answers queued for its peer's calls mean nothing to the next peer. Done only once:
// a callback above may already have connected anew, and the new connection's calls must stay.
void JSONRPC2Client::forgetEndedConnection() {
  if (!connectionEnded) return;
  connectionEnded = false;
  mainOutgoing.clear();
  pending.failAll(jsonRPCConnectionClosedMessage);
}

// ---- Network thread ----

void* JSONRPC2Client::threadEntry(void* client) {
  static_cast<JSONRPC2Client*>(client)->clientMain();
  return nullptr;
}

void JSONRPC2Client::setThreadState(int s) {
  std::lock_guard<std::mutex> lock(mutex);
  threadState = s;
}

void JSONRPC2Client::clientMain() {
  if (openConnection()) runConnection();
  endThread();
}

bool JSONRPC2Client::openConnection() {
  if (!connection) connection = connectSocketForAddressList({address}, connectTimeout);
  if (!connection || (handler && !handler->tryNegotiate(connection))) {
    setThreadState(STATE_FAILED);
    return false;
  }
  if (handler && handler->useCompression())
    connection = new ZSocket(connection, zSocketBufferSize, zSocketBufferSize, zSocketLevel, true);
  std::lock_guard<std::mutex> lock(mutex);
  streamHandle = socketHandleOf(connection);
  threadState = STATE_CONNECTED;
  return true;
}

void JSONRPC2Client::runConnection() {
  std::vector<char> buffer(receiveBufferSize);
  const double timeout = pingTimeout / 1000.0;
  double lastReceive = getSecs();
  // So that the first pass sends a ping when the time-out exceeds the interval.
  double lastPing = lastReceive - timeout;
  framer.reset();
  int socket = -1;
  {
    std::lock_guard<std::mutex> lock(mutex);
    socket = streamHandle;
  }
  bool peerEnded = false;
  for (bool running = true; running;) {
    const double now = getSecs();
    bool exit = false;
    {
      std::lock_guard<std::mutex> lock(mutex);
      exit = exitRequested;
      sharedLastReceiveTime = lastReceive;
      threadOutgoing.splice(threadOutgoing.end(), sharedOutgoing);
      // The loop that dispatches them fetches the values without being asked: it is woken for them.
      if (!threadIncoming.empty()) wakeLoop();
      sharedIncoming.splice(sharedIncoming.end(), threadIncoming);
      threadHasOutgoing = !threadOutgoing.empty();
    }
    if (!threadOutgoing.empty()) {
      for (const std::string& text : threadOutgoing) connection->send(text.data(), static_cast<unsigned>(text.size()));
      threadOutgoing.clear();
      std::lock_guard<std::mutex> lock(mutex);
      threadHasOutgoing = false;
      threadProgress.notify_all();
      lastPing = now;
    }
    bool received = false;
    running = receive(buffer, now, lastReceive, lastPing, received) && !exit;
    checkPing(now, lastPing);
    if (running && !received) peerEnded = waitForTraffic(socket, now, lastReceive, lastPing, peerEnded);
  }
}

bool JSONRPC2Client::waitForTraffic(int socket, double now, double lastReceive, double lastPing, bool peerEnded) {
  // The silence limit is always due at some time: the sleep has a limit, read from the clock.
  double waitSecs = pingTimeout / 1000.0 - (now - lastReceive);
  if (pingInterval != noPings) waitSecs = std::min(waitSecs, pingInterval / 1000.0 - (now - lastPing));
  // A link without a socket (or a thread that cannot be woken) is looked at again soon: nothing
  // would tell the thread that its bytes came.
  const int waitMs = socket < 0 || wake.handle() < 0 ? 1 : std::max(1, pollMilliseconds(waitSecs));
  // A socket whose peer has ended its side stays readable for good: it is no longer watched, and
  // the thread sleeps until it is woken or the silence limit ends the connection.
  const int watched = peerEnded ? -1 : socket;
  pollfd files[2] = {{wake.handle(), POLLIN, 0}, {watched, POLLIN | POLLRDHUP, 0}};
  poll(files, 2, waitMs);
  wake.clear();
  return peerEnded || (files[1].revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}

// Reads what has arrived; false when the connection is to end.
bool JSONRPC2Client::receive(std::vector<char>& buffer, double now, double& lastReceive, double& lastPing,
                             bool& received) {
  int n = connection->recv(buffer.data(), receiveBufferSize);
  received = n > 0;
  if (n < 0) {
    diag("Socket error.\n");
    return false;
  }
  if (n == 0) {
    if (now - lastReceive <= pingTimeout / 1000.0) return true;
    diag("Ping Timeout: %gs\n", now - lastReceive);
    return false;
  }
  for (int reads = 1; n > 0; ++reads) {
    framer.feed(buffer.data(), static_cast<size_t>(n));
    // What is still waiting is read in the next pass.
    n = reads < maxReadsPerPass ? connection->recv(buffer.data(), receiveBufferSize) : 0;
    lastReceive = getSecs();
    checkPing(now, lastPing);
    std::lock_guard<std::mutex> lock(mutex);
    sharedLastReceiveTime = lastReceive;
  }
  return true;
}

void JSONRPC2Client::checkPing(double now, double& lastPing) {
  if (pingInterval == noPings || now - lastPing <= pingInterval / 1000.0) return;
  connection->send(jsonPingRequest.data(), jsonPingSize);
  lastPing = now;
}

// A framed value: a peer's ping is answered here, even while the main thread is busy.
void JSONRPC2Client::takeValue(IRPCValue* value) {
  if (!isPing(value)) {
    threadIncoming.push_back(value);
    return;
  }
  threadOutgoing.push_back(jsonPingAnswer);
  delete value;
}

void JSONRPC2Client::endThread() {
  diag("JSONRPC2Client Thread exiting...\n");
  {
    std::lock_guard<std::mutex> lock(mutex);
    streamHandle = -1;
  }
  delete connection;
  connection = nullptr;
  delete address;
  address = nullptr;
  threadOutgoing.clear();
  std::lock_guard<std::mutex> lock(mutex);
  // Values that arrived before the end are still delivered: they may answer waiting calls.
  sharedIncoming.splice(sharedIncoming.end(), threadIncoming);
  threadEnded = true;
  threadProgress.notify_all();
  wakeLoop();
  threadState = STATE_IDLE;
}

// ---- Calls and dispatch (main thread) ----

bool JSONRPC2Client::callRemoteProcedure(const std::string& method, const std::vector<IRPCValue*>& params,
                                         IRemoteProcedureCaller* caller, unsigned userValue, bool deleteParameters) {
  const bool connected = isConnected();
  if (!connected) {
    diagText("no connection: " + makeJSONRPCRequest(method, params, nullptr, escapeControlCharacters) + "\n");
  } else if (caller) {
    unsigned id = pending.add(caller, userValue);
    mainOutgoing.push_back(makeJSONRPCRequest(method, params, &id, escapeControlCharacters));
  } else {
    mainOutgoing.push_back(makeJSONRPCRequest(method, params, nullptr, escapeControlCharacters));
  }
  if (deleteParameters) deleteParams(params);
  return connected;
}

void JSONRPC2Client::registerCallReceiver(const std::string& method, IRemoteProcedureCallReceiver* receiver) {
  dispatcher.registerCallReceiver(method, receiver);
}

void JSONRPC2Client::unregisterCallReceiver(const std::string& method, IRemoteProcedureCallReceiver* receiver) {
  dispatcher.unregisterCallReceiver(method, receiver);
}

void JSONRPC2Client::removeProcedureCaller(IRemoteProcedureCaller* caller) { pending.removeCaller(caller); }
