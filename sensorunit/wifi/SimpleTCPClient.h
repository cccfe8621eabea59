#ifndef VANTREL_SIMPLETCPCLIENT_H
#define VANTREL_SIMPLETCPCLIENT_H

#include "WakeSignal.h"
#include "wifiUnitFrames.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class ISimpleTCPCallback;

// Keeps one TCP connection to a host alive from a thread of its own: connects on request, sends
// queued buffers in the order they were queued and an optional periodic keep-alive, collects what
// arrives, takes a broken, closed or silent connection down and connects again after a pause. Every
// socket operation runs on that thread; the caller's side only exchanges queues under the mutex.
// Times are read from the program clock.
class SimpleTCPClient {
 public:
  enum State { IDLE = 0, CONNECTING = 1, CONNECTED = 2, WAITING = 3 };
  // Buffers the caller may queue, and chunks that wait for the caller, at most.
  static constexpr size_t MAX_QUEUED = 100;

  SimpleTCPClient();
  // Stops and joins the thread.
  ~SimpleTCPClient();
  SimpleTCPClient(const SimpleTCPClient&) = delete;
  SimpleTCPClient& operator=(const SimpleTCPClient&) = delete;

  // Connects to the numeric IPv4 address (at once, also from another target). Seconds: the longest
  // connect attempt, the pause before the next one, and the silence after which the connection
  // counts as lost (0: never).
  void tryConnect(const std::string& host, int port, float connectTimeout, float reconnectWait, float receiveTimeout);
  // Sent on connect and then every period while connected; empty for none.
  void setKeepAlive(const FrameBytes& bytes, float period);
  bool isConnected() const;
  State getState() const;
  // Sleeps until the connection is up, dueSecs (program clock) comes or the other handle (-1: none)
  // turns readable; whether the connection is up. One waiting thread at a time.
  bool waitUntilConnected(double dueSecs, int otherHandle);
  // Queues a copy when connected and fewer than MAX_QUEUED wait, or always when forced (a forced
  // buffer waits for the next connection). With waitSeconds above 0.1 it then waits until the thread
  // took the queue, at most that long. True when the buffer was queued.
  bool send(const FrameBytes& bytes, bool force = false, float waitSeconds = 0.0f);
  // What arrived since the last call, in arrival order, one chunk per read.
  std::vector<FrameBytes> recv();
  // A listener is registered once, however often it is added. Listeners are not owned. Once
  // removeCallback returns the listener is not called any more (a listener must not remove itself
  // from inside a call).
  void addCallback(ISimpleTCPCallback* listener);
  void removeCallback(ISimpleTCPCallback* listener);

 private:
  // What the thread keeps of its own: its copies of the settings, its socket and times.
  struct Own;

  void run();
  // Takes over, under the mutex, what the caller changed; false when the thread is to end.
  bool exchange(Own& own, std::deque<FrameBytes>& toSend);
  void stepConnected(Own& own, std::deque<FrameBytes>& toSend);
  void stepConnecting(Own& own);
  void tellListeners(bool connected);
  void publish(Own& own);
  void waitForWork(const Own& own);

  mutable std::mutex mutex;
  std::condition_variable sendTaken;
  // Held while listeners are called, so that a removed one is never called afterwards.
  std::mutex listenerMutex;
  std::vector<ISimpleTCPCallback*> listeners;
  std::string host;
  int port = 6666;
  float connectTimeout = 5.0f, reconnectWait = 1.0f, receiveTimeout = 5.0f;
  bool connectRequested = false;
  FrameBytes keepAlive;
  float keepAlivePeriod = 4.0f;
  bool keepAliveChanged = false;
  bool stop = false;
  std::deque<FrameBytes> sendQueue;
  std::deque<FrameBytes> receiveQueue;
  State state = IDLE;
  // Ends the thread's sleep: the caller changed something.
  WakeSignal wake;
  // Given when the thread publishes another state.
  WakeSignal stateChanged;
  std::thread thread;
};

#endif
