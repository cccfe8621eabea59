#ifndef VANTREL_CONCURRENTCOMSOCKET_H
#define VANTREL_CONCURRENTCOMSOCKET_H

#include "IComSocket.h"

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

// Connects and closes another link on a worker thread, so that the owner's thread never waits for
// them. The owner calls tryConnectSocket (every frame or at a retry interval) until it answers
// ATTEMPT_SUCCEEDED, then transfers; transfers return nothing while the link is not connected.
// Its users hold it by its own type: it is a link only in the shape of its operations.
class ConcurrentComSocket : private IComSocket {
 public:
  enum State {
    NOT_CONNECTED = 0,  // at the start and after a failed attempt
    CONNECTED = 1,      // transfers pass to the wrapped link
    ATTEMPT_SUCCEEDED = 2,  // the owner has not taken the new link over yet
    CONNECTING = 3      // an attempt is requested or under way
  };

  // The wrapped link is not owned; it must outlive this object.
  explicit ConcurrentComSocket(IComSocket* socket);
  // Stops the worker, which closes the wrapped link.
  ~ConcurrentComSocket() override;
  ConcurrentComSocket(const ConcurrentComSocket&) = delete;
  ConcurrentComSocket& operator=(const ConcurrentComSocket&) = delete;

  // Never waits. Without a link (or with one, which is then dropped) a new attempt starts: CONNECTING.
  // While it runs: CONNECTING. Once it has succeeded the link is taken over: ATTEMPT_SUCCEEDED, and
  // the state becomes CONNECTED. After a failure the next call starts a new attempt.
  int tryConnectSocket(const std::string& address);
  // Starts an attempt as tryConnectSocket does and waits for its end; true when it succeeded. The
  // link then waits for the owner's next tryConnectSocket before transfers pass.
  bool connectSocket(const std::string& address) override;
  int recv(char* buffer, unsigned int size) override;
  bool send(const char* data, unsigned int length) override;
  int getAvailableBytes() override;
  // The worker closes the wrapped link; the state stays.
  void closeSocket() override;
  State getCurrentState() const;
  using IComSocket::getPlatformDependentInformation;
  using IComSocket::setMTSendRecvInformation;

 private:
  void run();

  IComSocket* const socket;
  mutable std::mutex stateMutex;
  std::condition_variable wake;
  // Told when an attempt ends.
  std::condition_variable attemptEnded;
  State state = NOT_CONNECTED;
  bool stopRequested = false;
  bool closeRequested = false;
  bool connectRequested = false;
  std::string address;
  // Serialises the owner's transfers with the worker's calls on the wrapped link.
  std::mutex socketMutex;
  std::thread worker;
};

#endif
