/*
 * Moves connecting and closing of a wrapped socket to a worker thread, so that tryConnectSocket()
 * can be polled without blocking on the network. stateMutex guards the state, the target and the
 * request flags; socketMutex serialises use of the socket. A successful attempt is
 * ATTEMPT_SUCCEEDED until the next tryConnectSocket() makes it CONNECTED, and transfers pass only
 * then. The worker takes stateMutex while holding socketMutex, so no caller may wait for them in
 * the opposite order.
 */
#include "ConcurrentComSocket.h"

// The thread starts at once, so worker must be declared after every member that run() uses.
ConcurrentComSocket::ConcurrentComSocket(IComSocket* socket) : socket(socket), worker(&ConcurrentComSocket::run, this) {}

ConcurrentComSocket::~ConcurrentComSocket() {
  {
    std::lock_guard<std::mutex> lock(stateMutex);
    stopRequested = true;
  }
  // stateMutex is free again here; joining with it held would deadlock, since run() needs it to
  // see the stop. A connection attempt in progress is waited for.
  wake.notify_one();
  worker.join();
}

int ConcurrentComSocket::tryConnectSocket(const std::string& target) {
  std::lock_guard<std::mutex> lock(stateMutex);
  if (state == ATTEMPT_SUCCEEDED) {
    state = CONNECTED;
    return ATTEMPT_SUCCEEDED;
  }
  // While an attempt runs, another target is ignored.
  if (state != CONNECTING) {
    address = target;
    state = CONNECTING;
    connectRequested = true;
    wake.notify_one();
  }
  return CONNECTING;
}

bool ConcurrentComSocket::connectSocket(const std::string& target) {
  tryConnectSocket(target);
  std::unique_lock<std::mutex> lock(stateMutex);
  attemptEnded.wait(lock, [this] { return state != CONNECTING; });
  return state != NOT_CONNECTED;
}

int ConcurrentComSocket::recv(char* buffer, unsigned int size) {
  // Checked before locking, so that a caller does not wait on socketMutex during a connection
  // attempt.
  if (getCurrentState() != CONNECTED) return 0;
  std::lock_guard<std::mutex> lock(socketMutex);
  return socket->recv(buffer, size);
}

bool ConcurrentComSocket::send(const char* data, unsigned int length) {
  if (getCurrentState() != CONNECTED) return false;
  std::lock_guard<std::mutex> lock(socketMutex);
  return socket->send(data, length);
}

int ConcurrentComSocket::getAvailableBytes() {
  if (getCurrentState() != CONNECTED) return 0;
  std::lock_guard<std::mutex> lock(socketMutex);
  return socket->getAvailableBytes();
}

// Only queues the request; the worker closes the socket later.
void ConcurrentComSocket::closeSocket() {
  std::lock_guard<std::mutex> lock(stateMutex);
  closeRequested = true;
  wake.notify_one();
}

ConcurrentComSocket::State ConcurrentComSocket::getCurrentState() const {
  std::lock_guard<std::mutex> lock(stateMutex);
  return state;
}

// Sleeps until a request arrives; serves a close before a connection attempt and stops last.
void ConcurrentComSocket::run() {
  for (;;) {
    std::unique_lock<std::mutex> lock(stateMutex);
    wake.wait(lock, [this] { return stopRequested || closeRequested || connectRequested; });
    const bool close = closeRequested, connect = connectRequested, stop = stopRequested;
    const std::string target = address;
    // Cleared together with the copying, under the lock: a request arriving during the slow work
    // below is kept for the next round.
    closeRequested = connectRequested = false;
    lock.unlock();

    std::lock_guard<std::mutex> transfer(socketMutex);
    // A new attempt also starts by closing the previous connection.
    if (close || connect || stop) socket->closeSocket();
    if (stop) return;
    if (!connect) continue;
    const bool connected = socket->connectSocket(target);
    std::lock_guard<std::mutex> relock(stateMutex);
    state = connected ? ATTEMPT_SUCCEEDED : NOT_CONNECTED;
    attemptEnded.notify_all();
  }
}
