#ifndef VANTREL_SOCKETSUPPORT_H
#define VANTREL_SOCKETSUPPORT_H

// Helpers shared by the socket and address classes; not for use outside them.

#include <string>
#include <sys/socket.h>

// Reports a failed call: the lines "errno: " and "socket error: " (the text, or the system's text
// for errno when null). The same error again within a second of its previous occurrence is only
// counted; the count is told when a report after the burst is made. Keeps errno unchanged.
void handleErrorMessage(const char* text);

// inet_pton for the family; an invalid text is reported and leaves the destination untouched.
void textToAddress(int family, const std::string& text, void* destination);
// inet_ntop for the family; a failure is reported and gives the fallback text.
std::string addressToText(int family, const void* source, const char* fallback);

// Sets an int socket option; a failure is reported unless its errno is silentErrno.
// Returns whether the option was set.
bool setSocketOption(int handle, int level, int name, int value, int silentErrno = 0);

#endif
