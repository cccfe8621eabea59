#ifndef VANTREL_TEST_LOOPBACKDATAGRAMS_H
#define VANTREL_TEST_LOOPBACKDATAGRAMS_H

// Sends datagrams to a port on 127.0.0.1, as a camera on the same machine would.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

class LoopbackDatagrams {
 public:
  explicit LoopbackDatagrams(int port) : handle(socket(AF_INET, SOCK_DGRAM, 0)) {
    target.sin_family = AF_INET;
    target.sin_port = htons(uint16_t(port));
    target.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  }
  ~LoopbackDatagrams() { close(handle); }
  LoopbackDatagrams(const LoopbackDatagrams&) = delete;
  LoopbackDatagrams& operator=(const LoopbackDatagrams&) = delete;

  bool send(const std::string& datagram) {
    return sendto(handle, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&target),
                  sizeof(target)) == ssize_t(datagram.size());
  }
  // A picture cut into datagrams of at most `size` bytes, with nothing added.
  bool sendCut(const std::string& bytes, size_t size) {
    for (size_t at = 0; at < bytes.size(); at += size) {
      if (!send(bytes.substr(at, size))) return false;
    }
    return true;
  }

 private:
  int handle;
  sockaddr_in target{};
};

#endif
