/*
 * Requests a one-time value through the RPC client, if there is one, and hashes such a value
 * together with the client secret.
 */
#include "nonceAnswer.h"

#include "IRPC.h"
#include "sha2.h"

#include <vector>

void getNonce(IRPC* client, IRemoteProcedureCaller* caller, unsigned int userValue) {
  if (client) client->callRemoteProcedure("getNonce", std::vector<IRPCValue*>(), caller, userValue, true);
}

std::string solveNonceChallenge(const std::string& nonce, const std::string& clientSecret) {
  return sha256(nonce + clientSecret);
}
