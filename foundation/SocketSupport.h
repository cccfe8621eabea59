#ifndef VANTREL_SOCKETSUPPORT_H
#define VANTREL_SOCKETSUPPORT_H

// Helpers shared by the socket and address classes; not for use outside them.

#include <string>
#include <sys/socket.h>

// Writes "errno: ", "socket error: " (the text, or the system's text for errno when null) and a
// backtrace to standard output. Keeps errno unchanged.
void handleErrorMessage(const char* text);

// inet_pton for the family; an invalid text is reported and leaves the destination untouched.
void textToAddress(int family, const std::string& text, void* destination);
// inet_ntop for the family; a failure is reported and gives the fallback text.
std::string addressToText(int family, const void* source, const char* fallback);

// Sets an int socket option; a failure is reported unless its errno is silentErrno.
// Returns whether the option was set.
bool setSocketOption(int handle, int level, int name, int value, int silentErrno = 0);

// Connects within the time-out. 0 when connected, -1 on time-out or failure, otherwise the
// connection's error number. The handle is left in blocking mode.
int connectWithTimeout(int handle, unsigned int timeoutMs, const sockaddr* address, socklen_t length);

// Waits up to the time-out for a connection on the listener and accepts it; the peer's address
// structure is written when peer is not null. The new handle, or -1.
int acceptWithTimeout(int listener, unsigned int timeoutMs, sockaddr* peer, socklen_t length);

// Gives a fresh stream handle its role again: a client connection (connectTimeoutMs >= 0) or a
// listener (backlog >= 0). False when that fails.
bool resumeStreamRole(int handle, const sockaddr* peer, socklen_t peerLength, int connectTimeoutMs, int backlog);

#endif
