#ifndef VANTREL_TEST_MEMORYPIPE_H
#define VANTREL_TEST_MEMORYPIPE_H

#include "ICommunicationEndpoint.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <string>

// One end of an in-memory byte pipe: what it sends lands in the peer's inbox. Counts its calls and
// can be told to fail or to report a fixed receive result.
class MemoryPipe : public ICommunicationEndpoint {
 public:
  explicit MemoryPipe(bool* destroyed = nullptr) : destroyedFlag(destroyed) {}
  ~MemoryPipe() override {
    if (destroyedFlag) *destroyedFlag = true;
  }

  void connectTo(MemoryPipe* other) { peer = other; }

  int recv(char* buffer, unsigned size) override {
    ++recvCalls;
    if (inbox.empty()) return emptyResult;
    const unsigned n = std::min<unsigned>(size, static_cast<unsigned>(inbox.size()));
    std::copy(inbox.begin(), inbox.begin() + n, buffer);
    inbox.erase(inbox.begin(), inbox.begin() + n);
    return static_cast<int>(n);
  }

  bool send(const char* data, unsigned size) override {
    ++sendCalls;
    if (failSends) return false;
    sent.append(data, size);
    if (peer) peer->inbox.insert(peer->inbox.end(), data, data + size);
    return true;
  }

  std::deque<char> inbox;
  std::string sent;
  int recvCalls = 0;
  int sendCalls = 0;
  int emptyResult = 0;
  bool failSends = false;

 private:
  MemoryPipe* peer = nullptr;
  bool* destroyedFlag;
};

#endif
