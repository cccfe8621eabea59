#ifndef VANTREL_VERIFIEDTRANSFER_H
#define VANTREL_VERIFIEDTRANSFER_H

#include <string>

// The options every HTTPS transfer of the program shares: HTTPS only, the peer's certificate and
// host name verified (against the given authority file, or the system's store when it is empty),
// no proxy for the loopback, no signals, and limits that end a transfer that cannot connect or
// stalls.
struct TransferSecurity {
  std::string authorityFile;
  long connectTimeoutSeconds = 10;
  // A transfer slower than lowSpeedBytesPerSecond for lowSpeedSeconds has stalled.
  long lowSpeedSeconds = 30;
  long lowSpeedBytesPerSecond = 30;
  std::string userAgent = "Vantrel/1.0";
};

// Sets those options on a libcurl easy handle; false when libcurl refuses one (the transfer must
// then not run).
bool applyVerifiedTransferOptions(void* curl, const TransferSecurity& security);

#endif
