#ifndef VANTREL_THREAD_H
#define VANTREL_THREAD_H

// Starts a POSIX thread running function(argument); joinable or detached, with the given stack
// size in bytes when it is above 0 (else the system's default). The handle is written to the first
// argument. True on success; nothing is reported.
bool createThread(unsigned long& handle, void* (*function)(void*), void* argument, bool joinable, int stackSize);
// Waits for a joinable thread to end.
void joinThread(unsigned long handle);
// Gives up a joinable thread: it runs on and its resources go when it ends.
void detachThread(unsigned long handle);

#endif
