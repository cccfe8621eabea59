#ifndef VANTREL_TEST_LOOPBACKHTTPSSERVER_H
#define VANTREL_TEST_LOOPBACKHTTPSSERVER_H

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// An HTTPS/1.1 server on 127.0.0.1 for tests of clients that fetch over TLS (weather, downloads,
// synchronisation): one request per connection, answered by a function of the test, every request
// recorded. It presents the certificate and key it is given (TestCertificateAuthority makes them).
// A handler may hold its answer back until release(), for tests of a client's time-outs.
class LoopbackHTTPSServer {
 public:
  struct Request {
    std::string method;
    std::string target;  // path and query as sent
    std::string head;    // request line and header lines
    std::string body;    // as long as its Content-Length says
  };
  struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain";
    // Hold the answer until release() (or the server's end).
    bool holdUntilReleased = false;
  };
  using Handler = std::function<Reply(const Request&)>;

  LoopbackHTTPSServer(const std::string& certificate, const std::string& key, Handler handler);
  ~LoopbackHTTPSServer();
  LoopbackHTTPSServer(const LoopbackHTTPSServer&) = delete;
  LoopbackHTTPSServer& operator=(const LoopbackHTTPSServer&) = delete;

  // Whether the socket listens and the certificate and key were taken.
  bool ok() const { return listening; }
  int port() const { return listenPort; }
  // "https://<host>:<port>"; host names other than 127.0.0.1 need the client to resolve them here.
  std::string baseAddress(const std::string& host = "127.0.0.1") const;
  std::vector<Request> requests();
  // Lets held answers go.
  void release();
  // Waits up to the seconds until count requests came in; false on time-out.
  bool waitForRequests(size_t count, double seconds);

 private:
  void serve();
  void answer(int connection);

  Handler handler;
  void* context = nullptr;  // SSL_CTX
  int listener = -1;
  int listenPort = 0;
  bool listening = false;
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<Request> received;
  bool released = false;
  std::atomic<bool> stop{false};
  std::thread worker;
};

#endif
