#include "StopSignals.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <semaphore.h>

namespace {

volatile std::sig_atomic_t stopSignal = 0;
// Posted by the handler (sem_post may be called there) and by the destructor; never destroyed, so
// a signal during the program's last moments still finds it.
sem_t wakeUp;
std::atomic<bool> ending{false};

extern "C" void noteStop(int signal) {
  stopSignal = signal;
  sem_post(&wakeUp);
}

}  // namespace

StopSignals::StopSignals(std::function<void()> closeWindow) {
  static const int initialised = sem_init(&wakeUp, 0, 0);
  (void)initialised;
  ending = false;
  waiting = std::thread([closeWindow = std::move(closeWindow)] {
    while (sem_wait(&wakeUp) != 0 && errno == EINTR) {
    }
    if (!ending) closeWindow();
  });
  struct sigaction action {};
  action.sa_handler = noteStop;
  // The handler goes after the first signal: the next one takes the default action.
  action.sa_flags = SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction previous {};
    if (sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
    sigaction(signal, &action, nullptr);
  }
}

StopSignals::~StopSignals() {
  ending = true;
  sem_post(&wakeUp);
  waiting.join();
}

int StopSignals::received() { return stopSignal; }
