#ifndef VANTREL_TEST_MISSIONTESTPEERS_H
#define VANTREL_TEST_MISSIONTESTPEERS_H

#include "IMissionControlScreen.h"
#include "IPilotQuestion.h"
#include "IUserNotice.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

// The pilot: questions wait until the test answers them.
class FakePilotQuestions : public IPilotQuestion {
 public:
  void ask(const std::wstring& text, const std::wstring&, const std::wstring&, std::function<void(bool)> answer) override {
    texts.push_back(text);
    // One question is held at a time: a second one replaces the callback of an unanswered first,
    // while both texts stay in the list.
    pending = std::move(answer);
  }
  void answer(bool yes) {
    // The callback is moved out and the slot emptied before it runs, so a callback that asks a new
    // question keeps that question pending. With nothing pending, the call does nothing.
    auto run = std::move(pending);
    pending = nullptr;
    if (run) run(yes);
  }
  std::vector<std::wstring> texts;
  std::function<void(bool)> pending;
};

class FakeMissionNotice : public IUserNotice {
 public:
  void showMessageBox(const std::wstring& text) override { boxes.push_back(text); }
  void showState(const std::wstring& text) override { states.push_back(text); }
  std::vector<std::wstring> boxes;
  std::vector<std::wstring> states;
};

class FakeControlScreen : public IMissionControlScreen {
 public:
  void applyLightInState(unsigned state) override { applied.push_back(state); }
  void close() override { ++closed; }
  std::vector<unsigned> applied;
  int closed = 0;
};

// A UDP socket of the test on a loopback address and a port (0: any free one).
class MissionTestUdp {
 public:
  explicit MissionTestUdp(const char* address = "127.0.0.1", unsigned short port = 0) {
    handle = socket(AF_INET, SOCK_DGRAM, 0);
    int on = 1;
    // Has to come before bind(), which is where the option takes effect.
    setsockopt(handle, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
    // Without this option the system refuses to send to a broadcast address.
    setsockopt(handle, SOL_SOCKET, SO_BROADCAST, &on, sizeof(on));
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(port);
    inet_pton(AF_INET, address, &local.sin_addr);
    bound = bind(handle, reinterpret_cast<sockaddr*>(&local), sizeof(local)) == 0;
    socklen_t length = sizeof(local);
    // Reads back the real port: after a bind with port 0 the system has chosen one, which the test
    // needs as a target address.
    getsockname(handle, reinterpret_cast<sockaddr*>(&local), &length);
    this->port = ntohs(local.sin_port);
  }
  ~MissionTestUdp() { close(handle); }
  // A copy would close the same descriptor a second time.
  MissionTestUdp(const MissionTestUdp&) = delete;
  MissionTestUdp& operator=(const MissionTestUdp&) = delete;

  void sendTo(const std::string& bytes, const char* address, unsigned short toPort) const {
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(toPort);
    inet_pton(AF_INET, address, &target.sin_addr);
    sendto(handle, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&target), sizeof(target));
  }
  // The next datagram within the seconds (empty when none), with its sender.
  std::string receive(sockaddr_in& from, double seconds = 5.0) const {
    pollfd p{handle, POLLIN, 0};
    // The wait is given in seconds and polled in milliseconds: 0.25 becomes 250. A timeout and a
    // poll error both give an empty string.
    if (poll(&p, 1, static_cast<int>(seconds * 1000)) != 1) return "";
    // Larger than the biggest UDP payload over IPv4 (65507 bytes), so no datagram is cut short.
    char buffer[65536];
    socklen_t length = sizeof(from);
    const ssize_t n = recvfrom(handle, buffer, sizeof(buffer), 0, reinterpret_cast<sockaddr*>(&from), &length);
    // An empty datagram and a failed read look the same as no datagram at all.
    return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : "";
  }
  void replyTo(const sockaddr_in& to, const std::string& bytes) const {
    sendto(handle, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof(to));
  }

  unsigned short port = 0;
  // False when the address or port could not be bound; the constructor reports it in no other way.
  bool bound = false;

 private:
  int handle;
};

#endif
