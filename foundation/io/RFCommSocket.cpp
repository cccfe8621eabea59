/*
 * Answers every call at once as a link without a connection, whatever the arguments.
 */
#include "RFCommSocket.h"

bool RFCommSocket::connectSocket(const std::string&) { return false; }

int RFCommSocket::getAvailableBytes() { return 0; }

void RFCommSocket::closeSocket() {}

int RFCommSocket::recv(char*, unsigned int) { return 0; }

bool RFCommSocket::send(const char*, unsigned int) { return false; }
