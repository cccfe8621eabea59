#ifndef VANTREL_DOWNLOADTRANSFERS_H
#define VANTREL_DOWNLOADTRANSFERS_H

#include "verifiedTransfer.h"

#include <string>

// Downloads of packages and tiles over libcurl. Every transfer is verified HTTPS with time-outs
// (verifiedTransfer.h), and an HTTP error status fails it, so that an error page is never stored
// as a file.

// Sets the verified options and makes HTTP error statuses fail the transfer; false when libcurl
// refuses an option.
bool prepareDownloadTransfer(void* curl, const TransferSecurity& security);

// Writes the received bytes: libcurl's write function with its context.
using TransferWriter = size_t (*)(char* data, size_t size, size_t count, void* context);
// Prepares the easy handle as above with the writer; false when an option is refused.
bool prepareWritingTransfer(void* curl, const TransferSecurity& security, TransferWriter writer, void* context);

// Runs every transfer added to the multi handle until none is running, waiting on their sockets in
// between; true when each one ended without error. The caller adds and removes the transfers.
bool performMultiBlocking(void* multi);

// Whether the file's SHA-256 digest is the checksum (hexadecimal, either case). A file that cannot
// be read, or an empty checksum, never matches.
bool fileMatchesChecksum(const std::string& path, const std::string& checksum);

#endif
