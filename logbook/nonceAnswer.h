#ifndef VANTREL_NONCEANSWER_H
#define VANTREL_NONCEANSWER_H

#include <string>

class IRPC;
class IRemoteProcedureCaller;

// Calls of the online service that carry the user's account also carry a one-time value the
// service handed out and an answer that proves the call comes from the program.

// Asks the service for a one-time value; the answer (a string value) reaches caller with userValue.
void getNonce(IRPC* client, IRemoteProcedureCaller* caller, unsigned int userValue);
// SHA-256 of the nonce's bytes followed by the client secret's, as 64 lowercase hex digits. The
// secret comes from the installation's configuration, never from the program's source.
std::string solveNonceChallenge(const std::string& nonce, const std::string& clientSecret);

#endif
