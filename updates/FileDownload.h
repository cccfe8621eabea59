#ifndef VANTREL_FILEDOWNLOAD_H
#define VANTREL_FILEDOWNLOAD_H

#include "verifiedTransfer.h"

#include <curl/curl.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

class LambdaParallelFunction;

// One file fetched over verified HTTPS on a thread of its own (the program update's installer).
// The bytes go to <path>.part, and only a complete transfer whose SHA-256 digest is the expected
// checksum becomes <path>; anything else leaves no file. The caller polls or waits for the end; the
// job keeps its state alive on its own, so the download may be destroyed (which cancels it) while
// it runs.
class FileDownload {
 public:
  struct Request {
    std::string url;
    std::string path;
    std::string checksum;
    TransferSecurity security;
  };
  // What the job and its caller share.
  struct Context {
    std::mutex mutex;
    std::condition_variable ended;
    double progress = 0;  // 0 to 1
    bool cancel = false;
    bool finished = false;
    bool success = false;  // meaningful once finished
    std::string error;
  };

  FileDownload();
  ~FileDownload();
  FileDownload(const FileDownload&) = delete;
  FileDownload& operator=(const FileDownload&) = delete;

  // Starts the download; false while one runs. A download that cannot start is finished, failed.
  bool start(const Request& request);
  void cancel();
  double progress() const;
  bool isFinished() const;
  // Returns once the download finished or the seconds passed; whether it finished.
  bool waitUntilFinished(double seconds) const;
  bool succeeded() const;
  // Why it failed, for the user.
  std::string error() const;

  // The job's body and its libcurl progress function.
  static void run(const std::shared_ptr<Context>& context, const Request& request);
  static int progress_callback(void* context, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t);

 private:
  std::shared_ptr<Context> context;
  std::unique_ptr<LambdaParallelFunction> job;
};

#endif
