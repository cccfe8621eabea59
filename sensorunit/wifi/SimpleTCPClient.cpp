/*
 * Runs a reconnecting TCP connection on one thread, while callers leave settings and buffers under
 * the mutex and signal the thread to look. Each pass of the loop takes these over, steps the
 * connection, publishes the state and the received chunks, then sleeps until a signal, socket data
 * or the next deadline. Socket work happens outside the mutex, so a slow connect does not hold up
 * a caller who queues a buffer. Listeners are called from that thread under a second mutex, before
 * the new state is published.
 */
#include "SimpleTCPClient.h"

#include "IPv4Address.h"
#include "IPv4TCPSocket.h"
#include "ISimpleTCPCallback.h"
#include "diagnostics.h"
#include "timing.h"

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <memory>

namespace {

constexpr size_t RECEIVE_CHUNK = 65536;
// Without a wake handle (the system had none left) the thread looks this often (s).
constexpr double NO_WAKE_HANDLE_PACE = 0.1;

// The earlier of two deadlines in seconds from now, where a negative one is none.
double earlierDeadline(double a, double b) { return a < 0 ? b : b < 0 ? a : std::min(a, b); }

}  // namespace

// Lives on the thread's stack and is touched by no other thread, so it needs no lock. The initial
// settings are never connected with, because the state leaves IDLE only on a request, which
// overwrites them.
struct SimpleTCPClient::Own {
  std::string host;
  int port = 6666;
  float connectTimeout = 3.0f, reconnectWait = 1.0f, receiveTimeout = 5.0f;
  bool connectTaken = false;
  FrameBytes keepAlive;
  float keepAlivePeriod = 4.0f;
  State state = IDLE;
  std::unique_ptr<IPv4TCPSocket> socket;
  double lastReceive = getSecs();
  double lastKeepAlive = 0.0;
  bool keepAliveSent = false;
  double lastAttempt = 0.0;
  std::deque<FrameBytes> unpublished;
};

SimpleTCPClient::SimpleTCPClient() { thread = std::thread(&SimpleTCPClient::run, this); }

// Joining waits for the pass in progress, a connect attempt included. The thread then ends without
// telling the listeners of a disconnect.
SimpleTCPClient::~SimpleTCPClient() {
  {
    std::lock_guard<std::mutex> lock(mutex);
    stop = true;
  }
  wake.signal();
  thread.join();
}

// Only leaves the request: several calls before the thread's next pass count as one, with the last
// settings.
void SimpleTCPClient::tryConnect(const std::string& host, int port, float connectTimeout, float reconnectWait,
                                 float receiveTimeout) {
  {
    std::lock_guard<std::mutex> lock(mutex);
    this->host = host;
    this->port = port;
    this->connectTimeout = connectTimeout;
    this->reconnectWait = reconnectWait;
    this->receiveTimeout = receiveTimeout;
    connectRequested = true;
  }
  wake.signal();
}

void SimpleTCPClient::setKeepAlive(const FrameBytes& bytes, float period) {
  {
    std::lock_guard<std::mutex> lock(mutex);
    keepAlive = bytes;
    keepAlivePeriod = period;
    keepAliveChanged = true;
  }
  wake.signal();
}

bool SimpleTCPClient::isConnected() const { return getState() == CONNECTED; }

SimpleTCPClient::State SimpleTCPClient::getState() const {
  std::lock_guard<std::mutex> lock(mutex);
  return state;
}

bool SimpleTCPClient::send(const FrameBytes& bytes, bool force, float waitSeconds) {
  std::unique_lock<std::mutex> lock(mutex);
  if (!force && (state != CONNECTED || sendQueue.size() >= MAX_QUEUED)) return false;
  sendQueue.push_back(bytes);
  lock.unlock();
  wake.signal();
  if (waitSeconds <= 0.1f) return true;
  lock.lock();
  // An empty queue means the thread took the buffers, not that the peer has them. On a timeout the
  // buffer stays queued, so the result is true as well.
  sendTaken.wait_for(lock, std::chrono::duration<float>(waitSeconds), [this] { return sendQueue.empty() || stop; });
  return true;
}

// The signal is taken before the state is read: a change after the read leaves it given.
bool SimpleTCPClient::waitUntilConnected(double dueSecs, int otherHandle) {
  for (;;) {
    stateChanged.clear();
    if (isConnected()) return true;
    double left = dueSecs - getSecs();
    if (left <= 0) return false;
    if (stateChanged.handle() < 0) left = std::min(left, NO_WAKE_HANDLE_PACE);
    // poll ignores an entry with a negative descriptor, so an otherHandle of -1 never ends the
    // wait.
    pollfd handles[2] = {{stateChanged.handle(), POLLIN, 0}, {otherHandle, POLLIN, 0}};
    if (poll(handles, 2, pollMilliseconds(left)) > 0 && (handles[1].revents & POLLIN) != 0) return isConnected();
  }
}

std::vector<FrameBytes> SimpleTCPClient::recv() {
  std::vector<FrameBytes> taken;
  {
    std::lock_guard<std::mutex> lock(mutex);
    taken.assign(std::make_move_iterator(receiveQueue.begin()), std::make_move_iterator(receiveQueue.end()));
    receiveQueue.clear();
  }
  // Chunks held back for want of room may move up now.
  if (!taken.empty()) wake.signal();
  return taken;
}

void SimpleTCPClient::addCallback(ISimpleTCPCallback* listener) {
  std::lock_guard<std::mutex> lock(listenerMutex);
  listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
  listeners.push_back(listener);
}

void SimpleTCPClient::removeCallback(ISimpleTCPCallback* listener) {
  std::lock_guard<std::mutex> lock(listenerMutex);
  listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
}

void SimpleTCPClient::tellListeners(bool connected) {
  // The main mutex is not held here, so a listener may call send from inside its call.
  std::lock_guard<std::mutex> lock(listenerMutex);
  for (ISimpleTCPCallback* listener : listeners) {
    if (connected)
      listener->OnConnect();
    else
      listener->OnDisconnect();
  }
}

void SimpleTCPClient::run() {
  Own own;
  for (;;) {
    std::deque<FrameBytes> toSend;
    if (!exchange(own, toSend)) break;
    if (own.state == CONNECTED) {
      stepConnected(own, toSend);
    } else if (own.state == IDLE) {
      if (own.connectTaken) own.state = CONNECTING;
    } else if (own.state == WAITING) {
      if (own.connectTaken || getSecs() - own.lastAttempt > own.reconnectWait) own.state = CONNECTING;
    }
    // A separate test, so that a state just set to CONNECTING, also by a new request that took the
    // old connection down, connects in this same pass.
    if (own.state == CONNECTING) stepConnecting(own);
    publish(own);
    waitForWork(own);
  }
}

bool SimpleTCPClient::exchange(Own& own, std::deque<FrameBytes>& toSend) {
  std::lock_guard<std::mutex> lock(mutex);
  if (stop) {
    sendTaken.notify_all();
    return false;
  }
  own.connectTaken = connectRequested;
  if (connectRequested) {
    own.host = host;
    own.port = port;
    own.connectTimeout = connectTimeout;
    own.reconnectWait = reconnectWait;
    own.receiveTimeout = receiveTimeout;
  }
  connectRequested = false;
  if (keepAliveChanged) {
    own.keepAlive = keepAlive;
    own.keepAlivePeriod = keepAlivePeriod;
  }
  keepAliveChanged = false;
  // Without a connection the queue stays as it is, which is how forced buffers wait for the next
  // one.
  if (own.state == CONNECTED) {
    toSend.swap(sendQueue);
    sendTaken.notify_all();
  }
  return true;
}

void SimpleTCPClient::stepConnected(Own& own, std::deque<FrameBytes>& toSend) {
  const double now = getSecs();
  bool lost = false;
  if (!own.keepAlive.empty() && (!own.keepAliveSent || now - own.lastKeepAlive > own.keepAlivePeriod)) {
    lost = !own.socket->send(reinterpret_cast<const char*>(own.keepAlive.data()), own.keepAlive.size());
    own.lastKeepAlive = now;
    own.keepAliveSent = true;
  }
  for (const FrameBytes& bytes : toSend)
    lost = !own.socket->send(reinterpret_cast<const char*>(bytes.data()), bytes.size()) || lost;
  FrameBytes chunk(RECEIVE_CHUNK);
  while (!lost && own.unpublished.size() < MAX_QUEUED) {
    const ssize_t got = ::recv(own.socket->getSocketHandle(), chunk.data(), chunk.size(), MSG_DONTWAIT);
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) break;
    // 0 is a peer that closed the connection; below 0 a broken one.
    if (got <= 0) {
      lost = true;
      break;
    }
    own.unpublished.emplace_back(chunk.begin(), chunk.begin() + got);
    own.lastReceive = now;
  }
  if (own.receiveTimeout != 0.0f && now - own.lastReceive > own.receiveTimeout) lost = true;
  if (!lost && !own.connectTaken) return;
  // A new request while connected moves to its target at once.
  diag("Disconnected\n");
  own.socket.reset();
  own.state = own.connectTaken ? CONNECTING : WAITING;
  own.lastAttempt = now;
  tellListeners(false);
}

void SimpleTCPClient::stepConnecting(Own& own) {
  // A socket whose connect failed does not connect again: every attempt takes a fresh one.
  own.socket = std::make_unique<IPv4TCPSocket>();
  const bool connected = own.socket->connect(IPv4Address(own.host, static_cast<unsigned short>(own.port)),
                                             static_cast<unsigned>(own.connectTimeout * 1000.0f));
  // Read after the attempt, so the pause starts at its end: with a timeout and a pause of 1 s
  // each, attempts that time out start about 2 s apart.
  own.lastAttempt = getSecs();
  if (!connected) {
    own.socket.reset();
    own.state = WAITING;
    return;
  }
  // Silence counts from the connect; the time of the previous connection's last data could end the
  // new one at once.
  own.lastReceive = own.lastAttempt;
  own.keepAliveSent = false;
  own.state = CONNECTED;
  diag("Connected\n");
  // Listeners hear of the connection before publish makes it visible, so a buffer they send must
  // be forced: the check in send still sees the old state.
  tellListeners(true);
}

void SimpleTCPClient::publish(Own& own) {
  std::lock_guard<std::mutex> lock(mutex);
  // Signalled before the state is stored, yet a woken waiter cannot read the old one, because it
  // needs the mutex held here.
  if (state != own.state) stateChanged.signal();
  state = own.state;
  // At most 100 chunks wait for the caller and 100 more in unpublished, together up to 200 * 65536
  // = 13107200 bytes.
  while (!own.unpublished.empty() && receiveQueue.size() < MAX_QUEUED) {
    receiveQueue.push_back(std::move(own.unpublished.front()));
    own.unpublished.pop_front();
  }
}

void SimpleTCPClient::waitForWork(const Own& own) {
  pollfd handles[2] = {{wake.handle(), POLLIN, 0}, {-1, POLLIN, 0}};
  // Seconds until the next thing due; negative: nothing is.
  double due = -1;
  const double now = getSecs();
  if (own.state == CONNECTED) {
    // With the caller's queue full the socket's data wait where they are.
    if (own.unpublished.empty()) handles[1].fd = own.socket->getSocketHandle();
    // An overdue time is raised to 0, since a negative one would mean no deadline. With the last
    // keep-alive at 10, a period of 1, the last data at 9.5 and a timeout of 2, at 10.25 the
    // deadlines are 0.75 and 1.25 s away, and 0.75 is used.
    if (!own.keepAlive.empty()) due = std::max(own.lastKeepAlive + own.keepAlivePeriod - now, 0.0);
    if (own.receiveTimeout != 0.0f) due = earlierDeadline(due, std::max(own.lastReceive + own.receiveTimeout - now, 0.0));
  } else if (own.state == WAITING) {
    due = std::max(own.lastAttempt + own.reconnectWait - now, 0.0);
  } else if (own.state == CONNECTING) {
    due = 0;
  }
  if (wake.handle() < 0) due = earlierDeadline(due, NO_WAKE_HANDLE_PACE);
  if (poll(handles, 2, due < 0 ? -1 : pollMilliseconds(due)) > 0 && (handles[0].revents & POLLIN) != 0) wake.clear();
}
