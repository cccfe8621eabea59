#include "LoopbackHTTPSServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <strings.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <sstream>

namespace {

const char* reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
  }
}

// A request body larger than this is cut: the tests send small ones.
constexpr size_t maxBodyBytes = 16u << 20;

// The Content-Length the head declares, 0 without one.
size_t contentLengthOf(const std::string& head) {
  std::istringstream lines(head);
  for (std::string line; std::getline(lines, line);) {
    if (strncasecmp(line.c_str(), "Content-Length:", 15) == 0) return std::strtoul(line.c_str() + 15, nullptr, 10);
  }
  return 0;
}

}  // namespace

LoopbackHTTPSServer::LoopbackHTTPSServer(const std::string& certificate, const std::string& key, Handler handler)
    : handler(std::move(handler)) {
  // A client that gave up before the answer closes its end; writing to it must not end the tests.
  signal(SIGPIPE, SIG_IGN);
  SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
  context = ctx;
  const bool identity = ctx && SSL_CTX_use_certificate_chain_file(ctx, certificate.c_str()) == 1 &&
                        SSL_CTX_use_PrivateKey_file(ctx, key.c_str(), SSL_FILETYPE_PEM) == 1;
  listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // A client's batch of transfers connects at once: every connection waits in the queue for its
  // turn rather than losing its handshake to a full queue and retrying it seconds later.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  listening = identity && listener >= 0 && bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
              listen(listener, SOMAXCONN) == 0 && getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) == 0;
  listenPort = ntohs(address.sin_port);
  if (listening) worker = std::thread([this] { serve(); });
}

LoopbackHTTPSServer::~LoopbackHTTPSServer() {
  stop = true;
  release();
  if (worker.joinable()) worker.join();
  if (listener >= 0) close(listener);
  SSL_CTX_free(static_cast<SSL_CTX*>(context));
}

std::string LoopbackHTTPSServer::baseAddress(const std::string& host) const {
  return "https://" + host + ":" + std::to_string(listenPort);
}

std::vector<LoopbackHTTPSServer::Request> LoopbackHTTPSServer::requests() {
  std::lock_guard<std::mutex> lock(mutex);
  return received;
}

void LoopbackHTTPSServer::release() {
  std::lock_guard<std::mutex> lock(mutex);
  released = true;
  changed.notify_all();
}

bool LoopbackHTTPSServer::waitForRequests(size_t count, double seconds) {
  std::unique_lock<std::mutex> lock(mutex);
  return changed.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return received.size() >= count; });
}

void LoopbackHTTPSServer::serve() {
  while (!stop) {
    pollfd entry{listener, POLLIN, 0};
    if (poll(&entry, 1, 20) <= 0) continue;
    const int connection = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    answer(connection);
    close(connection);
  }
}

void LoopbackHTTPSServer::answer(int connection) {
  // A client that never finishes its handshake or request must not hold the server forever; one
  // that a busy machine keeps waiting for its turn still gets through.
  timeval limit{30, 0};
  setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
  SSL* ssl = SSL_new(static_cast<SSL_CTX*>(context));
  SSL_set_fd(ssl, connection);
  std::string data;
  if (SSL_accept(ssl) == 1) {
    char buffer[4096];
    while (data.find("\r\n\r\n") == std::string::npos && data.size() < 65536) {
      const int count = SSL_read(ssl, buffer, sizeof(buffer));
      if (count <= 0) break;
      data.append(buffer, static_cast<size_t>(count));
    }
  }
  const size_t headEnd = data.find("\r\n\r\n");
  if (headEnd != std::string::npos) {
    Request request;
    request.head = data.substr(0, headEnd);
    const size_t bodyLength = std::min(contentLengthOf(request.head), maxBodyBytes);
    char buffer[4096];
    while (data.size() < headEnd + 4 + bodyLength) {
      const int count = SSL_read(ssl, buffer, sizeof(buffer));
      if (count <= 0) break;
      data.append(buffer, static_cast<size_t>(count));
    }
    request.body = data.substr(headEnd + 4, bodyLength);
    std::istringstream line(request.head);
    line >> request.method >> request.target;
    {
      std::lock_guard<std::mutex> lock(mutex);
      received.push_back(request);
      changed.notify_all();
    }
    const Reply reply = handler(request);
    if (reply.holdUntilReleased) {
      std::unique_lock<std::mutex> lock(mutex);
      changed.wait(lock, [this] { return released; });
    }
    const std::string text = "HTTP/1.1 " + std::to_string(reply.status) + " " + reason(reply.status) +
                             "\r\nContent-Type: " + reply.contentType + "\r\nContent-Length: " +
                             std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n" + reply.body;
    SSL_write(ssl, text.data(), static_cast<int>(text.size()));
    SSL_shutdown(ssl);
  }
  SSL_free(ssl);
  ERR_clear_error();
}
