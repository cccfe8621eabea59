/*
 * Checks that threads writing through logS compose separate entries: a worker's flush neither
 * sends nor disturbs the text that the main thread has begun but not flushed.
 */
#include "DiagnosticsCapture.h"
#include "LogStream.h"
#include "Logger.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(LogStreamThreads, EachThreadComposesItsOwnEntry) {
  TempDir tmp;
  DiagnosticsCapture captured;
  Logger log(tmp.path());
  logS << "main thread, ";
  std::thread worker([] { logS << "transfer error " << 7 << LogStream::Flush(); });
  worker.join();
  EXPECT_EQ(captured.take(), "transfer error 7");
  logS << "its own" << LogStream::Flush();
  EXPECT_EQ(captured.take(), "main thread, its own");
}

}  // namespace
