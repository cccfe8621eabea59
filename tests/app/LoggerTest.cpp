#include "Logger.h"
#include "StreamRedirect.h"
#include "TempDir.h"
#include "programVersion.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

class LoggerTest : public TempDirTest {
 protected:
  // What the log of that directory begins with: the version, then the directory.
  static std::string heading(const std::string& dir) { return std::string(programVersion) + "\n" + dir + "\n"; }
};

TEST_F(LoggerTest, EveryEntryIsOneLineInTheFileAndOnTheConsole) {
  std::filesystem::create_directory(tmp.file("Logs"));
  {
    const StreamRedirect console(stdout, tmp.file("stdout.txt"));
    Logger logger(tmp.path() + "/Logs");
    logger.log("cpp: Create Managers", Logger::TO_BOTH);
    logger.log("cpp: Create Data\n", Logger::TO_BOTH);
    logger.log("two line ends\n\n", Logger::TO_BOTH);
    logger.log("windows line end\r\n", Logger::TO_BOTH);
    logger.log(42, Logger::TO_BOTH);
    logger.log("\n", Logger::TO_BOTH);
    logger.log("first\nsecond", Logger::TO_BOTH);
    logger.log("console only", Logger::TO_CONSOLE);
    logger.log("file only", Logger::TO_FILE);
    logger.log("nowhere", 0);
    logger.log("", Logger::TO_CONSOLE);
    logger.log(static_cast<const char*>(nullptr), Logger::TO_BOTH);
  }
  const std::string dir = tmp.path() + "/Logs/";
  const std::string both =
      "cpp: Create Managers\ncpp: Create Data\ntwo line ends\nwindows line end\n42\nfirst\nsecond\n";
  EXPECT_EQ(TempDir::read(dir + "log.txt"), heading(dir) + both + "file only\n");
  EXPECT_EQ(TempDir::read(tmp.file("stdout.txt")), heading(dir) + both + "console only\n");
}

TEST_F(LoggerTest, EveryStartBeginsANewLogAndKeepsThePreviousOne) {
  tmp.write("Logs/log.txt", "run before last\n");
  const std::string dir = tmp.path() + "/Logs/";
  const StreamRedirect console(stdout, tmp.file("stdout.txt"));
  for (const char* run : {"last run\n", "this run\n"}) {
    Logger logger(dir);
    logger.log(run, Logger::TO_FILE);
  }
  EXPECT_EQ(TempDir::read(dir + "log.txt"), heading(dir) + "this run\n");
  EXPECT_EQ(TempDir::read(dir + "log.old.txt"), heading(dir) + "last run\n");
}

TEST_F(LoggerTest, AnUnwritableDirectoryLosesOnlyTheFileCopies) {
  {
    const StreamRedirect console(stdout, tmp.file("stdout.txt"));
    Logger logger(tmp.path() + "/missing");
    logger.log("still printed", Logger::TO_BOTH);
  }
  EXPECT_NE(TempDir::read(tmp.file("stdout.txt")).find("still printed\n"), std::string::npos);
}

}  // namespace
