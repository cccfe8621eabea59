/*
 * Wraps POSIX thread creation, joining and detaching behind plain integer handles.
 */
#include "Thread.h"

#include <pthread.h>

bool createThread(unsigned long& handle, void* (*function)(void*), void* argument, bool joinable, int stackSize) {
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setdetachstate(&attributes, joinable ? PTHREAD_CREATE_JOINABLE : PTHREAD_CREATE_DETACHED);
  if (stackSize > 0) pthread_attr_setstacksize(&attributes, static_cast<size_t>(stackSize));
  pthread_t thread;
  const bool started = pthread_create(&thread, &attributes, function, argument) == 0;
  pthread_attr_destroy(&attributes);
  // The new thread may already be running by now, so it cannot rely on the handle being set; a
  // failed start leaves the handle untouched.
  if (started) handle = thread;
  return started;
}

void joinThread(unsigned long handle) { pthread_join(static_cast<pthread_t>(handle), nullptr); }

void detachThread(unsigned long handle) { pthread_detach(static_cast<pthread_t>(handle)); }
