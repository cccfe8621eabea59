#include "Logger.h"
#include "StreamRedirect.h"
#include "TempDir.h"
#include "programVersion.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <cctype>
#include <sstream>
#include <string>

namespace {

// Whether the line begins with a time of day to the millisecond: "14:03:27.512 ".
bool beginsWithTime(const std::string& line) {
  const std::string shape = "00:00:00.000 ";
  if (line.size() < shape.size()) return false;
  for (size_t i = 0; i < shape.size(); ++i) {
    if (shape[i] == '0' ? !std::isdigit(static_cast<unsigned char>(line[i])) : line[i] != shape[i]) return false;
  }
  return std::stoi(line.substr(0, 2)) < 24 && std::stoi(line.substr(3, 2)) < 60 && std::stoi(line.substr(6, 2)) < 61;
}

// The entries of a log without their times, each of which must be a time of day to the millisecond.
std::string withoutTimes(const std::string& log) {
  std::istringstream lines(log);
  std::string text;
  for (std::string line; std::getline(lines, line);) {
    if (!beginsWithTime(line)) {
      ADD_FAILURE() << "no time of day: " << line;
      text += line + "\n";
      continue;
    }
    text += line.substr(13) + "\n";
  }
  return text;
}

class LoggerTest : public TempDirTest {
 protected:
  // What the log of that directory begins with: the version, then the directory.
  static std::string heading(const std::string& dir) { return std::string(programVersion) + "\n" + dir + "\n"; }
  static std::string read(const std::string& path) { return withoutTimes(TempDir::read(path)); }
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
  EXPECT_EQ(read(dir + "log.txt"), heading(dir) + both + "file only\n");
  EXPECT_EQ(read(tmp.file("stdout.txt")), heading(dir) + both + "console only\n");
}

TEST_F(LoggerTest, EveryStartBeginsANewLogAndKeepsThePreviousOne) {
  tmp.write("Logs/log.txt", "run before last\n");
  const std::string dir = tmp.path() + "/Logs/";
  const StreamRedirect console(stdout, tmp.file("stdout.txt"));
  for (const char* run : {"last run\n", "this run\n"}) {
    Logger logger(dir);
    logger.log(run, Logger::TO_FILE);
  }
  EXPECT_EQ(read(dir + "log.txt"), heading(dir) + "this run\n");
  EXPECT_EQ(read(dir + "log.old.txt"), heading(dir) + "last run\n");
}

// On full storage (here /dev/full in the place of log.txt) the log cannot be written: the user is
// told once, and the log of the last run that could write one is kept, at this start and the next.
TEST_F(LoggerTest, AFullStorageIsToldOnceAndNeverCostsTheLastGoodLog) {
  const std::string dir = tmp.path() + "/Logs/";
  tmp.write("Logs/log.old.txt", "last good run\n");
  std::filesystem::create_symlink("/dev/full", dir + "log.txt");
  const StreamRedirect console(stdout, tmp.file("stdout.txt"));
  {
    Logger logger(dir);
    logger.log("lost", Logger::TO_BOTH);
    const std::wstring told = logger.takeWriteFailure();
    EXPECT_EQ(told, L"Error: the log " + std::wstring(dir.begin(), dir.end()) +
                        L"log.txt cannot be written (No space left on device). The program goes on; its messages are "
                        L"shown on the console only.");
    logger.log("still lost", Logger::TO_BOTH);
    EXPECT_EQ(logger.takeWriteFailure(), L"");
  }
  EXPECT_EQ(TempDir::read(dir + "log.old.txt"), "last good run\n");
  EXPECT_NE(TempDir::read(tmp.file("stdout.txt")).find("still lost\n"), std::string::npos);

  // A log left empty by such a run does not push the last good one out either.
  std::filesystem::remove(dir + "log.txt");
  tmp.write("Logs/log.txt", "");
  { Logger logger(dir); }
  EXPECT_EQ(TempDir::read(dir + "log.old.txt"), "last good run\n");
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
