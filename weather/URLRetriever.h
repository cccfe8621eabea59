#ifndef VANTREL_URLRETRIEVER_H
#define VANTREL_URLRETRIEVER_H

#include "AParallelFunction.h"

#include <string>

// One HTTPS GET on a detached thread of its own through libcurl. The peer's certificate and host
// name are always verified (against the given authority file, or the system's store when it is
// empty), and a transfer ends after its connect and transfer time-outs at the latest.
// libcurl's global set-up is the application's job.
class URLRetriever : public AParallelFunction {
 public:
  // What to fetch and how; the job works on this copy only.
  struct Request : IValue {
    std::string url;
    std::string authorityFile;
    long connectTimeoutMs = 10000;
    long transferTimeoutMs = 30000;
  };
  // The whole reply body, or why there is none (a sentence's end for a pilot, without host names).
  struct Reply : IValue {
    bool ok = false;
    long status = 0;
    std::string body;
    std::string error;
  };

  // timeoutSeconds: how long the destructor waits for a running download before abandoning it.
  // The download is given to the job as a callable: a retriever may be destroyed mid-transfer.
  explicit URLRetriever(double timeoutSeconds);
  IValue* actualFunction(IValue* argument) override;
  // Takes a Request, gives a new Reply; ok only for a completed transfer with HTTP status 200.
  static IValue* fetch(IValue* argument);

  static size_t write_callback(char* data, size_t size, size_t count, void* body);
};

#endif
