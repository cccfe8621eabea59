#include "Logger.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Standard output while it exists, read back as text (the logger writes the console copy itself).
class StdoutCapture {
 public:
  explicit StdoutCapture(const std::string& file) {
    std::fflush(stdout);
    saved = dup(1);
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(fd, 1);
    close(fd);
    path = file;
  }
  std::string finish() {
    std::fflush(stdout);
    dup2(saved, 1);
    close(saved);
    return TempDir::read(path);
  }

 private:
  int saved;
  std::string path;
};

class LoggerTest : public TempDirTest {};

TEST_F(LoggerTest, FileHoldsTheTextsAsGivenAndTheConsoleEndsEveryEntry) {
  StdoutCapture console(tmp.file("stdout.txt"));
  std::filesystem::create_directory(tmp.file("Logs"));
  {
    Logger logger(tmp.path() + "/Logs");
    logger.log("cpp: Create Managers", Logger::TO_BOTH);
    logger.log("cpp: Load Font", Logger::TO_BOTH);
    logger.log(42, Logger::TO_BOTH);
    logger.log("\n", Logger::TO_BOTH);
    logger.log("console only", Logger::TO_CONSOLE);
    logger.log("file only", Logger::TO_FILE);
    logger.log("nowhere", 0);
    logger.log("", Logger::TO_CONSOLE);
    logger.log(static_cast<const char*>(nullptr), Logger::TO_BOTH);
  }
  const std::string printed = console.finish();
  const std::string dir = tmp.path() + "/Logs/";
  EXPECT_EQ(TempDir::read(dir + "log.txt"), dir + "cpp: Create Managerscpp: Load Font42\nfile only");
  EXPECT_EQ(printed, dir + "\ncpp: Create Managers\ncpp: Load Font\n42\n\nconsole only\n");
}

TEST_F(LoggerTest, EveryStartBeginsANewLog) {
  StdoutCapture console(tmp.file("stdout.txt"));
  tmp.write("Logs/log.txt", "old entries\n");
  {
    Logger logger(tmp.path() + "/Logs/");
    logger.log("new\n", Logger::TO_FILE);
  }
  console.finish();
  EXPECT_EQ(TempDir::read(tmp.file("Logs/log.txt")), tmp.path() + "/Logs/new\n");
}

TEST_F(LoggerTest, AnUnwritableDirectoryLosesOnlyTheFileCopies) {
  StdoutCapture console(tmp.file("stdout.txt"));
  {
    Logger logger(tmp.path() + "/missing");
    logger.log("still printed", Logger::TO_BOTH);
  }
  EXPECT_NE(console.finish().find("still printed\n"), std::string::npos);
}

}  // namespace
