#include "redrawRequest.h"

#include "WakeSignal.h"
#include "timing.h"

#include <poll.h>
#include <sys/epoll.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <limits>
#include <mutex>

namespace {

constexpr uint64_t noneDue = std::numeric_limits<uint64_t>::max();

// Set at start: the first pass of the first loop draws.
std::atomic<bool> redrawRequested{true};
std::atomic<bool> pollsInput{false};
std::atomic<uint64_t> earliestDueMs{noneDue};
// The timed asks for a region: the earliest moment (read without the lock by a loop going to sleep)
// and the rectangle holding their regions, both changed under the lock.
std::atomic<uint64_t> regionDueMs{noneDue};
std::mutex regionLock;
ScreenRegion dueRegion;
// Main thread only, like the loops that mark it.
double frameInputAt = 0;

// The loop's input and its sleep. sleeping is set before the loop looks for something to do, so a
// thread that asks for a redraw meanwhile either is seen or sees it and gives the wake signal.
struct LoopInput {
  int file = -1;
  std::function<bool()> inputWaiting;
  WakeSignal wake;
  std::atomic<bool> sleeping{false};
  // A thread woke the loop since it last looked.
  std::atomic<bool> woken{false};
  // Tells of new input on the handles of setLoopInputHandles (edge-triggered), or -1.
  int announceFile = -1;
  std::vector<int> announcing;
};

// Never destroyed: a thread may still wake the loop while the program ends.
LoopInput& loopInput() {
  static auto* input = new LoopInput;
  return *input;
}

bool somethingToDo(uint64_t nowMs) {
  LoopInput& input = loopInput();
  return input.woken.exchange(false) || redrawRequested.load() || earliestDueMs.load() <= nowMs ||
         regionDueMs.load() <= nowMs || (input.inputWaiting && input.inputWaiting());
}

// Ends the sleep of a loop that sleeps just now; nothing otherwise.
void wakeSleepingLoop() {
  LoopInput& input = loopInput();
  if (input.sleeping.load()) input.wake.signal();
}

// Takes the announcements that ended a sleep: each new arrival is told once.
void takeAnnouncements(int file) {
  epoll_event events[16];
  while (epoll_wait(file, events, 16, 0) == 16) {
  }
}

}  // namespace

void requestRedraw() {
  redrawRequested.store(true);
  wakeSleepingLoop();
}

void requestRedrawAt(uint64_t dueMs) {
  uint64_t due = earliestDueMs.load();
  while (dueMs < due && !earliestDueMs.compare_exchange_weak(due, dueMs)) {
  }
  // A sleeping loop looks again at when to wake.
  if (dueMs < due) wakeSleepingLoop();
}

void requestRedrawAt(uint64_t dueMs, const ScreenRegion& region) {
  if (region.isEmpty()) return;
  uint64_t due = 0;
  {
    std::lock_guard<std::mutex> lock(regionLock);
    due = regionDueMs.load();
    if (due == noneDue) {
      dueRegion = region;
    } else {
      dueRegion.left = std::min(dueRegion.left, region.left);
      dueRegion.top = std::min(dueRegion.top, region.top);
      dueRegion.right = std::max(dueRegion.right, region.right);
      dueRegion.bottom = std::max(dueRegion.bottom, region.bottom);
    }
    if (dueMs < due) regionDueMs.store(dueMs);
  }
  if (dueMs < due) wakeSleepingLoop();
}

RedrawTaken takeRedraw() {
  RedrawTaken taken;
  taken.whole = redrawRequested.exchange(false);
  const uint64_t now = getMilliSecs();
  uint64_t due = earliestDueMs.load();
  if (due != noneDue && now >= due && earliestDueMs.compare_exchange_strong(due, noneDue)) taken.whole = true;
  std::lock_guard<std::mutex> lock(regionLock);
  if (regionDueMs.load() > now) return taken;
  regionDueMs.store(noneDue);
  if (!taken.whole) taken.region = dueRegion;
  return taken;
}

bool takeRedrawRequest() { return takeRedraw().any(); }

void markFrameInput() { frameInputAt = getSecs(); }

double frameInputSecs() { return frameInputAt; }

void setLoopInput(int file, std::function<bool()> inputWaiting) {
  LoopInput& input = loopInput();
  input.file = file;
  input.inputWaiting = std::move(inputWaiting);
}

int loopInputFile() { return loopInput().file; }

void wakeLoop() {
  loopInput().woken.store(true);
  wakeSleepingLoop();
}

void sleepWhileNothingToDo(uint32_t maxMs) {
  LoopInput& input = loopInput();
  const int wakeFile = input.wake.handle();
  if (input.file < 0 || wakeFile < 0) return;
  input.sleeping.store(true);
  // Signals given before (a moved clock gives them whenever) are stale: whatever they told is seen
  // below, and one given from now on ends the sleep.
  input.wake.clear();
  const uint64_t now = getMilliSecs();
  if (!somethingToDo(now)) {
    const uint64_t until = std::min({now + maxMs, earliestDueMs.load(), regionDueMs.load()});
    pollfd files[3] = {{input.file, POLLIN, 0}, {wakeFile, POLLIN, 0}, {input.announceFile, POLLIN, 0}};
    // A signal (the stop signals among them) ends the sleep early, as it should.
    poll(files, 3, static_cast<int>(until > now ? until - now : 0));
  }
  input.sleeping.store(false);
  input.wake.clear();
  if (input.announceFile >= 0) takeAnnouncements(input.announceFile);
}

void setLoopInputHandles(const std::vector<int>& handles) {
  LoopInput& input = loopInput();
  if (handles.empty() && input.announcing.empty()) return;
  if (input.announceFile < 0) input.announceFile = epoll_create1(EPOLL_CLOEXEC);
  if (input.announceFile < 0) return;
  for (const int handle : input.announcing) {
    if (std::find(handles.begin(), handles.end(), handle) == handles.end())
      epoll_ctl(input.announceFile, EPOLL_CTL_DEL, handle, nullptr);
  }
  for (const int handle : handles) {
    epoll_event event{};
    event.events = EPOLLIN | EPOLLET;
    event.data.fd = handle;
    // Armed again: bytes still unread (or a handle number taken by a new socket) are told anew.
    if (epoll_ctl(input.announceFile, EPOLL_CTL_ADD, handle, &event) != 0 && errno == EEXIST)
      epoll_ctl(input.announceFile, EPOLL_CTL_MOD, handle, &event);
  }
  input.announcing = handles;
}

void setLoopPollsInput(bool polls) { pollsInput.store(polls); }

bool loopPollsInput() { return pollsInput.load(); }
