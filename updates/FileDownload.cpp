/*
 * Fetches one file on a background job and puts it in place once its checksum matches. start()
 * gives each run a new Context, held by both the job and the caller; the job writes progress and
 * the result into it and the caller reads them, under its mutex. run() goes from transfer to
 * closing, checksum and rename, and the first error skips the steps that remain. A cancel is a
 * flag that the progress callback passes on to libcurl.
 */
#include "FileDownload.h"

#include "LambdaParallelFunction.h"
#include "diagnostics.h"
#include "downloadTransfers.h"

#include <curl/curl.h>

#include <chrono>
#include <cstdio>

namespace {

// How long destroying a download waits for its cancelled transfer before leaving it to end alone.
constexpr double kFileDownloadStopSeconds = 2.0;

void finishFileDownload(FileDownload::Context& context, bool success, const std::string& error) {
  {
    // Result, error text and finished change under one lock, so a waiter that sees finished also
    // sees the matching result. A failure leaves progress at the last fraction reached.
    std::lock_guard<std::mutex> lock(context.mutex);
    context.finished = true;
    context.success = success;
    context.error = error;
    if (success) context.progress = 1;
  }
  context.ended.notify_all();
}

// Runs the transfer into the open file; empty when it completed, else why not.
std::string transferFileDownload(FileDownload::Context& context, const FileDownload::Request& request, FILE* file) {
  CURL* curl = curl_easy_init();
  if (!curl) return "The download could not be created.";
  char errorText[CURL_ERROR_SIZE] = {};
  bool ok = prepareDownloadTransfer(curl, request.security);
  ok &= curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str()) == CURLE_OK;
  ok &= curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK;
  ok &= curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText) == CURLE_OK;
  ok &= curl_easy_setopt(curl, CURLOPT_WRITEDATA, file) == CURLE_OK;
  ok &= curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &FileDownload::progress_callback) == CURLE_OK;
  ok &= curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &context) == CURLE_OK;
  // libcurl calls no progress function unless this is 0, and without those calls a cancel would
  // not reach the transfer.
  ok &= curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L) == CURLE_OK;
  const CURLcode result = ok ? curl_easy_perform(curl) : CURLE_FAILED_INIT;
  curl_easy_cleanup(curl);
  if (result == CURLE_OK) return std::string();
  // The buffer stays empty when libcurl gave no detail, or when an option failed and nothing was
  // performed; the general text for the code then stands in.
  return errorText[0] ? errorText : curl_easy_strerror(result);
}

}  // namespace

FileDownload::FileDownload() : context(std::make_shared<Context>()) {}

FileDownload::~FileDownload() { cancel(); }

bool FileDownload::start(const Request& request) {
  if (job && !job->isFinished()) return false;
  context = std::make_shared<Context>();
  // The lambda captures this reference and a copy of the request, not the FileDownload itself, so
  // the job can outlive it.
  std::shared_ptr<Context> shared = context;
  job = std::make_unique<LambdaParallelFunction>(kFileDownloadStopSeconds,
                                                 [shared, request] { FileDownload::run(shared, request); });
  if (!job->execute(nullptr, nullptr)) finishFileDownload(*context, false, "The download could not start.");
  return true;
}

void FileDownload::run(const std::shared_ptr<Context>& context, const Request& request) {
  const std::string partPath = request.path + ".part";
  FILE* file = std::fopen(partPath.c_str(), "wb");
  if (!file) {
    finishFileDownload(*context, false, "The file " + partPath + " cannot be written.");
    return;
  }
  std::string error = transferFileDownload(*context, request, file);
  // fclose writes out what is still buffered, so a full disk may show up only here. It has to come
  // before the checksum, which is given the path and not the open file.
  if (std::fclose(file) != 0 && error.empty()) error = "The file " + partPath + " could not be written completely.";
  if (error.empty() && !fileMatchesChecksum(partPath, request.checksum)) {
    error = "The downloaded file does not match its checksum.";
  }
  if (error.empty() && std::rename(partPath.c_str(), request.path.c_str()) != 0) {
    error = "The file " + request.path + " cannot be written.";
  }
  if (!error.empty()) {
    std::remove(partPath.c_str());
    diag("Download of %s failed: %s\n", request.url.c_str(), error.c_str());
  }
  finishFileDownload(*context, error.empty(), error);
}

int FileDownload::progress_callback(void* shared, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
  Context& context = *static_cast<Context*>(shared);
  std::lock_guard<std::mutex> lock(context.mutex);
  // The total is 0 while the length is unknown, and the fraction then stays as it was. 5 MB of 20
  // MB gives 0.25.
  if (total > 0) context.progress = static_cast<double>(now) / static_cast<double>(total);
  return context.cancel ? 1 : 0;
}

void FileDownload::cancel() {
  std::lock_guard<std::mutex> lock(context->mutex);
  context->cancel = true;
}

double FileDownload::progress() const {
  std::lock_guard<std::mutex> lock(context->mutex);
  return context->progress;
}

bool FileDownload::isFinished() const {
  std::lock_guard<std::mutex> lock(context->mutex);
  return context->finished;
}

bool FileDownload::waitUntilFinished(double seconds) const {
  std::unique_lock<std::mutex> lock(context->mutex);
  return context->ended.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return context->finished; });
}

bool FileDownload::succeeded() const {
  std::lock_guard<std::mutex> lock(context->mutex);
  return context->finished && context->success;
}

std::string FileDownload::error() const {
  std::lock_guard<std::mutex> lock(context->mutex);
  return context->error;
}
