#ifndef VANTREL_TEST_TINYHTTPSERVER_H
#define VANTREL_TEST_TINYHTTPSERVER_H

// A minimal HTTP/1.1 server on 127.0.0.1 for tests: one request per connection, answered by a
// function of the test, every request recorded.

#include "RPCTestPeers.h"

#include <atomic>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class TinyHTTPServer {
 public:
  struct Request {
    std::string head;  // request line and header lines
    std::string body;
  };
  struct Reply {
    std::string headerLines;  // each ending in \r\n
    std::string body;
  };
  using Handler = std::function<Reply(const Request&)>;

  explicit TinyHTTPServer(Handler h) : handler(std::move(h)), worker([this] { serve(); }) {}
  ~TinyHTTPServer() {
    stop = true;
    worker.join();
  }

  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(listener.port) + path;
  }
  std::vector<Request> requests() {
    std::lock_guard<std::mutex> lock(mutex);
    return received;
  }

 private:
  void serve() {
    while (!stop) {
      const int handle = listener.accept(0.02);
      if (handle >= 0) answer(handle);
    }
  }

  // A client that never sends its request ends the answer; one that a busy machine keeps waiting
  // still gets through.
  static constexpr double kClientSeconds = 30.0;

  void answer(int handle) {
    rpctest::RawPeer peer(handle);
    Request request;
    std::string data = peer.read(1, kClientSeconds);
    while (data.find("\r\n\r\n") == std::string::npos && data.size() < 65536) {
      const std::string more = peer.read(1, kClientSeconds);
      if (more.empty()) return;
      data += more;
    }
    const size_t headEnd = data.find("\r\n\r\n");
    if (headEnd == std::string::npos) return;
    request.head = data.substr(0, headEnd);
    request.body = data.substr(headEnd + 4);
    const size_t length = contentLength(request.head);
    if (request.body.size() < length) request.body += peer.read(length - request.body.size(), kClientSeconds);
    {
      std::lock_guard<std::mutex> lock(mutex);
      received.push_back(request);
    }
    const Reply reply = handler(request);
    peer.send("HTTP/1.1 200 OK\r\n" + reply.headerLines + "Content-Length: " + std::to_string(reply.body.size()) +
              "\r\nConnection: close\r\n\r\n" + reply.body);
  }

  static size_t contentLength(const std::string& head) {
    const size_t at = head.find("Content-Length: ");
    return at == std::string::npos ? 0 : std::strtoul(head.c_str() + at + 16, nullptr, 10);
  }

  rpctest::Listener listener;
  Handler handler;
  std::mutex mutex;
  std::vector<Request> received;
  std::atomic<bool> stop{false};
  std::thread worker;
};

#endif
