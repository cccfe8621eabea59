#ifndef VANTREL_THREADINFO_H
#define VANTREL_THREADINFO_H

// The identity of a calling thread, handed along with the calls of the fusion and its sample
// sources. It carries one platform pointer that this program never reads (null on this platform):
// the context keeps one for the main thread, and each fusion thread makes its own.
class ThreadInfo {
 public:
  explicit ThreadInfo(void* platformHandle = nullptr) : platformHandle(platformHandle) {}
  // For the platform's own sensor services.
  void* getPlatformHandle() const { return platformHandle; }
  // The main thread's identity, for every fusion made on it.
  static ThreadInfo* forMainThread() {
    static ThreadInfo mainThread;
    return &mainThread;
  }

 private:
  void* platformHandle;
};

#endif
