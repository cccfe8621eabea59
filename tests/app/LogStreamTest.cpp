/*
 * Checks the two ways to write a log entry, the writeLog() overloads and the logS stream ended by
 * Flush, and how both depend on the global logger pointer. A living Logger sets that pointer and
 * its destruction clears it; without one the text is dropped.
 */
#include "DiagnosticsCapture.h"
#include "LogStream.h"
#include "Logger.h"
#include "TempDir.h"
#include "writeLog.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class WriteLogAndLogStreamTest : public TempDirTest {
 protected:
  DiagnosticsCapture captured;
};

TEST_F(WriteLogAndLogStreamTest, NothingIsWrittenWhileThereIsNoLog) {
  ASSERT_EQ(logger, nullptr);
  writeLog("early", 3, 0);
  writeLog(std::string("early"), 3, 0);
  logS << "composed " << 1 << LogStream::Flush();
  EXPECT_EQ(captured.take(), "");
  // The discarded text does not come back with the next entry.
  Logger log(tmp.path());
  logS << "next" << LogStream::Flush();
  EXPECT_EQ(captured.take(), "next");
}

TEST_F(WriteLogAndLogStreamTest, EntriesGoThroughDiagExactlyAsGiven) {
  {
    Logger log(tmp.path());
    EXPECT_EQ(logger, &log);
    writeLog("cpp: Create Managers", 3, 0);
    writeLog(42, 3, 0);
    writeLog(std::string("Change of gps source\n"), 2, 0);
    // This line and the next add nothing to the captured text: a target of 0 names no destination,
    // and a null text is skipped.
    writeLog("nowhere", 0, 0);
    writeLog(static_cast<const char*>(nullptr), 3, 0);
    EXPECT_EQ(captured.take(), "cpp: Create Managers42Change of gps source\n");

    logS << "Rest calib offset: " << 0.5 << ", " << -2 << "\n" << LogStream::Flush();
    // Text and Flush may come in separate statements; the entry still arrives in one piece, with
    // no line end added.
    logS << "creating onesegment button texture";
    logS << LogStream::Flush();
    EXPECT_EQ(captured.take(), "Rest calib offset: 0.5, -2\ncreating onesegment button texture");
  }
  EXPECT_EQ(logger, nullptr);
}

}  // namespace
