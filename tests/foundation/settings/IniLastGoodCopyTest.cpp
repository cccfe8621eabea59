#include "DiagnosticsCapture.h"
#include "IniFile.h"
#include "TempDir.h"
#include "atomicWrite.h"
#include "iniLastGoodCopy.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// 2024-03-01 12:00:00 UTC.
constexpr std::time_t march = 1709294400;

const char* const goodText = "SensorCount = 2\nmajor = 3\n\n[S1]\nFactoryIndex = 7\n\n";

class IniLastGoodCopyTest : public TempDirTest {
 protected:
  void SetUp() override {
    const char* zone = std::getenv("TZ");
    savedZone = zone ? zone : "";
    hadZone = zone != nullptr;
    setenv("TZ", "UTC", 1);
    tzset();
    path = tmp.file("config.ini");
  }
  void TearDown() override {
    if (hadZone) {
      setenv("TZ", savedZone.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  IniRecovery read(IniFile& ini) { return readKeepingDamage(path, ini, march); }

  std::string path;
  std::string savedZone;
  bool hadZone = false;
  DiagnosticsCapture console;
};

TEST_F(IniLastGoodCopyTest, SavingKeepsTheSameTextAsLastGoodCopy) {
  IniFile ini;
  ini.setFromString(goodText);
  ASSERT_TRUE(saveKeepingCopy(ini, path));
  EXPECT_EQ(TempDir::read(path), goodText);
  EXPECT_EQ(TempDir::read(path + ".bak"), goodText);
  // A file that cannot be saved leaves the copy alone.
  EXPECT_FALSE(saveKeepingCopy(IniFile(), tmp.file("missing/config.ini")));
  EXPECT_FALSE(fs::exists(tmp.file("missing")));
}

// A store that is not the pilot's (the standard one) never takes the place of the copy of another.
TEST_F(IniLastGoodCopyTest, AnotherStoreLeavesAnExistingCopyAlone) {
  IniFile standard;
  standard.setFromString("major = 3\n");
  ASSERT_TRUE(saveKeepingOtherCopy(standard, path));
  EXPECT_EQ(TempDir::read(path + ".bak"), standard.toString());
  tmp.write("config.ini.bak", goodText);
  ASSERT_TRUE(saveKeepingOtherCopy(standard, path));
  EXPECT_EQ(TempDir::read(path), standard.toString());
  EXPECT_EQ(TempDir::read(path + ".bak"), goodText);
}

// A file that is there but gives no byte is not missing, whatever the reason (no read permission,
// an I/O error; here a folder in its place, which fails the first read as they do): the last good
// copy is used when there is one, and what could not be read is kept under its own name.
TEST_F(IniLastGoodCopyTest, AFileThatCannotBeReadIsKeptAndNeverTakenAsMissing) {
  for (const char* copy : {goodText, "SensorCount = 4\n[S1]\n"}) {
    TempDir folder;
    path = folder.file("config.ini");
    folder.write("config.ini/inside", "unreadable");
    folder.write("config.ini.bak", copy);
    IniFile ini;
    const std::vector<CountedSections> counts = {{"SensorCount", 'S', 1}};
    const IniRecovery result = readKeepingDamage(path, ini, march, counts);
    const bool whole = copy == goodText;
    EXPECT_EQ(result.outcome, whole ? IniRecovery::RESTORED : IniRecovery::DAMAGED);
    EXPECT_EQ(result.damage, "nothing could be read: Is a directory");
    EXPECT_EQ(ini.toString(), whole ? goodText : "");
    EXPECT_EQ(result.keptAs, path + ".damaged-20240301-120000");
    EXPECT_EQ(TempDir::read(result.keptAs + "/inside"), "unreadable");
    EXPECT_TRUE(result.replaced);
    EXPECT_EQ(TempDir::read(path), ini.toString());
    EXPECT_EQ(TempDir::read(path + ".bak"), copy);
  }
}

// A full disk: what could be read cannot be written, so the damaged file stays as it was, under its
// own name, and the next start finds it damaged again.
TEST_F(IniLastGoodCopyTest, ADamagedFileStaysInPlaceUntilItsReplacementIsWritten) {
  struct FullDisk {
    FullDisk() { atomicwrite::setWriteRefusal([](const std::string&) { return true; }); }
    ~FullDisk() { atomicwrite::setWriteRefusal(nullptr); }
  };
  const std::string cut = "SensorCount = 2\nmajor = 3\n\n[S1]\nFactory";
  tmp.write("config.ini", cut);
  tmp.write("config.ini.bak", goodText);
  IniFile ini;
  IniRecovery full;
  {
    FullDisk disk;
    full = read(ini);
  }
  EXPECT_EQ(full.outcome, IniRecovery::RESTORED);
  EXPECT_FALSE(full.replaced);
  EXPECT_EQ(full.keptAs, "");
  EXPECT_EQ(ini.toString(), goodText);
  EXPECT_EQ(TempDir::read(path), cut);
  EXPECT_FALSE(fs::exists(path + ".damaged-20240301-120000"));
  EXPECT_NE(recoveryReport("settings", path, full, "The copy is used.").find("changes may not be stored"),
            std::string::npos);

  // Nor does a save, once the disk has room again, write over it: it keeps it aside first, once.
  const auto kept = [this] {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(tmp.path()))
      if (entry.path().filename().string().rfind("config.ini.damaged-", 0) == 0) names.push_back(entry.path().string());
    return names;
  };
  ASSERT_TRUE(saveKeepingCopy(ini, path));
  ASSERT_TRUE(saveKeepingCopy(ini, path));
  ASSERT_EQ(kept().size(), 1u);
  EXPECT_EQ(TempDir::read(kept()[0]), cut);
  EXPECT_EQ(TempDir::read(path), goodText);
  fs::remove(kept()[0]);

  tmp.write("config.ini", cut);
  const IniRecovery next = read(ini);
  EXPECT_EQ(next.outcome, IniRecovery::RESTORED);
  EXPECT_TRUE(next.replaced);
  EXPECT_EQ(TempDir::read(next.keptAs), cut);
  EXPECT_EQ(TempDir::read(path), goodText);
  EXPECT_EQ(recoveryReport("settings", path, next, "The copy is used."),
            "Error: the settings file " + path + " could not be read whole (line 5 is cut short (no line end)). It is kept as " +
                next.keptAs + ". The copy is used.");
  console.take();
}

TEST_F(IniLastGoodCopyTest, AWholeFileIsReadAndGetsACopyOnlyWhenItHasNone) {
  IniFile ini;
  EXPECT_EQ(read(ini).outcome, IniRecovery::MISSING);
  EXPECT_FALSE(fs::exists(path + ".bak"));

  tmp.write("config.ini", goodText);
  const IniRecovery whole = read(ini);
  EXPECT_EQ(whole.outcome, IniRecovery::WHOLE);
  EXPECT_EQ(ini.get("S1", "FactoryIndex"), "7");
  EXPECT_EQ(TempDir::read(path + ".bak"), goodText);
  // An existing copy is the last one the program saved: reading does not replace it.
  tmp.write("config.ini.bak", "older = 1\n");
  read(ini);
  EXPECT_EQ(TempDir::read(path + ".bak"), "older = 1\n");
  EXPECT_EQ(console.take(), "");
}

TEST_F(IniLastGoodCopyTest, ADamagedFileIsKeptAsideAndTheLastGoodCopyTakesItsPlace) {
  const std::string damaged[] = {
      "SensorCount = 2\nmajor = 3\n\n[S1]\nFactory",  // cut short
      std::string("\x8f\x13\xa7\x02\n\xff\xfe=\x01\n", 10),  // random bytes
      std::string(300, '\0'),  // zeros where the file was
      "",                      // emptied
  };
  for (const std::string& bytes : damaged) {
    TempDir folder;
    path = folder.file("config.ini");
    folder.write("config.ini", bytes);
    folder.write("config.ini.bak", goodText);
    IniFile ini;
    ini.set("stale", "key", "1");
    const IniRecovery result = read(ini);
    EXPECT_EQ(result.outcome, IniRecovery::RESTORED);
    EXPECT_NE(result.damage, "");
    EXPECT_EQ(result.keptAs, path + ".damaged-20240301-120000");
    EXPECT_TRUE(result.replaced);
    EXPECT_EQ(TempDir::read(result.keptAs), bytes) << "the damaged bytes are kept unchanged";
    EXPECT_EQ(TempDir::read(path), goodText);
    EXPECT_EQ(ini.toString(), goodText);
  }
}

TEST_F(IniLastGoodCopyTest, WithoutAGoodCopyTheLinesBeforeTheDamageAreUsedAndWrittenWhole) {
  const struct {
    std::string bytes;
    const char* damage;
    const char* used;
  } cases[] = {
      {"SensorCount = 2\n[S1]\nFactoryIndex = 7\n[P3]\nView", "line 5 is cut short (no line end)",
       "SensorCount = 2\n\n[S1]\nFactoryIndex = 7\n\n"},
      {std::string("a = 1\nb = \xff\0\nc = 3\n", 19), "line 2 is not UTF-8 text", "a = 1\n\n"},
  };
  for (const auto& c : cases) {
    TempDir folder;
    path = folder.file("config.ini");
    folder.write("config.ini", c.bytes);
    folder.write("config.ini.bak", "a = 1\n[cut");
    IniFile ini;
    const IniRecovery result = read(ini);
    EXPECT_EQ(result.outcome, IniRecovery::DAMAGED);
    EXPECT_EQ(result.damage, c.damage);
    EXPECT_EQ(ini.toString(), c.used);
    // Written whole, so that the next start reads it without a word.
    EXPECT_EQ(TempDir::read(path), c.used);
    IniFile next;
    EXPECT_EQ(read(next).outcome, IniRecovery::WHOLE);
    // The damaged copy is left as it was.
    EXPECT_EQ(TempDir::read(path + ".bak"), "a = 1\n[cut");
  }
}

// A file cut at a line end reads whole; only its counts show that sections are gone.
TEST_F(IniLastGoodCopyTest, ACountTheFileDoesNotHoldIsDamage) {
  const std::vector<CountedSections> counts = {{"SensorCount", 'S', 1}};
  const std::string cut = "SensorCount = 3\nmajor = 3\n\n[S1]\nFactoryIndex = 7\n\n";
  const std::string held = "SensorCount = 2\nmajor = 3\n\n[S1]\nFactoryIndex = 7\n\n";
  const struct {
    const char* copy;  // nullptr: none
    IniRecovery::Outcome outcome;
    std::string used;
  } cases[] = {
      {goodText, IniRecovery::RESTORED, goodText},
      // A copy that is cut the same way is no good copy: the readable part is used, its count held.
      {"SensorCount = 4\n[S1]\n", IniRecovery::DAMAGED, held},
      {nullptr, IniRecovery::DAMAGED, held},
  };
  for (const auto& c : cases) {
    TempDir folder;
    path = folder.file("config.ini");
    folder.write("config.ini", cut);
    if (c.copy) folder.write("config.ini.bak", c.copy);
    IniFile ini;
    const IniRecovery result = readKeepingDamage(path, ini, march, counts);
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(result.damage, "SensorCount 3 counts the section S2, which the file lacks");
    EXPECT_EQ(TempDir::read(result.keptAs), cut);
    EXPECT_EQ(ini.toString(), c.used);
    EXPECT_EQ(TempDir::read(path), c.used);
    IniFile next;
    EXPECT_EQ(readKeepingDamage(path, next, march, counts).outcome, IniRecovery::WHOLE);
  }
  // Without counts to check, the same file is whole.
  path = tmp.write("config.ini", cut);
  IniFile ini;
  EXPECT_EQ(read(ini).outcome, IniRecovery::WHOLE);
}

TEST_F(IniLastGoodCopyTest, AnEarlierKeptFileIsNeverOverwritten) {
  for (const char* bytes : {"first\n", "second\n", "third\n"}) {
    tmp.write("config.ini", bytes);
    IniFile ini;
    read(ini);
  }
  EXPECT_EQ(TempDir::read(path + ".damaged-20240301-120000"), "first\n");
  EXPECT_EQ(TempDir::read(path + ".damaged-20240301-120000-2"), "second\n");
  EXPECT_EQ(TempDir::read(path + ".damaged-20240301-120000-3"), "third\n");
}

}  // namespace
