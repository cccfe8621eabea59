#ifndef VANTREL_TEST_GSTREAMERCAMERA_H
#define VANTREL_TEST_GSTREAMERCAMERA_H

// A real camera for the video tests: a GStreamer pipeline sending to loopback, and a free port
// pair to send to.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

// A free UDP port pair on loopback, as the system hands it out.
inline int freeRtpPort() {
  for (int attempt = 0; attempt < 20; ++attempt) {
    const int handle = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    socklen_t length = sizeof(address);
    bind(handle, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    getsockname(handle, reinterpret_cast<sockaddr*>(&address), &length);
    close(handle);
    const int port = ntohs(address.sin_port);
    if (port % 2 == 0 && port < 65534) return port;
  }
  return 0;
}

// A GStreamer pipeline as the camera, ended by its own process id.
class GStreamerCamera {
 public:
  explicit GStreamerCamera(const std::string& pipeline) {
    std::vector<std::string> words = {"gst-launch-1.0", "-q"};
    size_t at = 0;
    while (at < pipeline.size()) {
      const size_t end = pipeline.find(' ', at);
      words.push_back(pipeline.substr(at, end == std::string::npos ? std::string::npos : end - at));
      if (end == std::string::npos) break;
      at = end + 1;
    }
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    started = posix_spawnp(&pid, "gst-launch-1.0", nullptr, nullptr, argv.data(), environ) == 0;
  }
  ~GStreamerCamera() {
    if (!started) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
  }

  bool started = false;

 private:
  pid_t pid = 0;
};

#endif
