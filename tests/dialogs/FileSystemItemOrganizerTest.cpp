/*
 * Runs the file system back end of the chooser against real folders and checks its listings,
 * navigation, folder creation and display texts. The fixture builds a small temporary tree, enters
 * it and remembers the process's working directory, which has to be unchanged after each of its
 * tests: the organizer keeps a current folder of its own. Size and date texts are checked through
 * static functions, without any files. The test of the places alters the HOME variable and puts it
 * back at the end.
 */
#include "ConstantLanguagePhrases.h"
#include "DiagnosticsCapture.h"
#include "FileSystemItemOrganizer.h"
#include "TempDir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// Resolves symbolic links, because pwd() reports the resolved path and the temporary folder may be
// reached through a link. A failure yields an empty string, which matches no current folder.
std::string canonical(const std::string& path) {
  char buffer[PATH_MAX];
  return realpath(path.c_str(), buffer) ? buffer : "";
}

// Makes a file of exactly count bytes by writing just its last one; the gap before it reads as
// zeros. count must be at least 1, since 0 would seek to -1.
void writeBytes(const std::string& path, size_t count) {
  std::ofstream file(path, std::ios::binary);
  file.seekp(static_cast<std::streamoff>(count) - 1);
  file.put('x');
}

std::vector<std::string> names(const std::vector<IItemOrganizer::Item*>& items) {
  std::vector<std::string> out;
  for (const IItemOrganizer::Item* item : items) out.push_back(item->name);
  return out;
}

TEST(FileSystemItemOrganizer, SizeTexts) {
  // The unit changes at binary limits, but the number is divided by powers of 1000. So 102399 is
  // 102.40KB, while 102400 (100 * 1024) is already 0.0001024 billion or 0.1024 million bytes and
  // shows as 0.10MB. 104857600 (100 * 1024 * 1024) moves on to GB in the same way.
  const struct {
    uint64_t bytes;
    const wchar_t* text;
  } cases[] = {{0, L"0.00KB"},           {500, L"0.50KB"},        {102399, L"102.40KB"}, {102400, L"0.10MB"},
               {104857599, L"104.86MB"}, {104857600, L"0.10GB"}};
  for (const auto& c : cases) EXPECT_EQ(FileSystemItemOrganizer::sizeText(c.bytes), c.text) << c.bytes;
}

class FileSystemItemOrganizerTest : public TempDirTest {
 protected:
  void SetUp() override {
    start = workingDirectory();
    // The two text files have equal sizes, so sorting by size has to fall back to their names.
    // big.bin has the smallest size that is shown in MB.
    tmp.write("b.txt", std::string(500, 'b'));
    tmp.write("A.txt", std::string(500, 'a'));
    writeBytes(tmp.file("big.bin"), 102400);
    tmp.write("folder/inner.txt", "x");
    ASSERT_EQ(::mkdir(tmp.file("zdir").c_str(), 0700), 0);
    organizer = std::make_unique<FileSystemItemOrganizer>(nullptr);
    ASSERT_TRUE(organizer->cd(tmp.path()));
  }
  void TearDown() override { EXPECT_EQ(workingDirectory(), start) << "the working directory changed"; }

  std::string start;
  std::unique_ptr<FileSystemItemOrganizer> organizer;
};

TEST_F(FileSystemItemOrganizerTest, ListsWithoutDotsAndSortsFoldersFirst) {
  EXPECT_EQ(organizer->pwd(), canonical(tmp.path()));
  const auto byName = organizer->ls(0, true);
  ASSERT_EQ(byName.size(), 5u);
  EXPECT_TRUE(byName[0]->isFolder);
  EXPECT_TRUE(byName[1]->isFolder);
  for (const IItemOrganizer::Item* item : byName) {
    EXPECT_NE(item->name, ".");
    EXPECT_NE(item->name, "..");
    ASSERT_EQ(item->fields.size(), 3u);
    // Field 1 is the size, which is empty for folders and for nothing else.
    EXPECT_EQ(item->fields[1].empty(), item->isFolder) << item->name;
  }
  // By size: folders first either way, equal sizes by name in the same direction.
  EXPECT_EQ(names(organizer->ls(1, true)), (std::vector<std::string>{"folder", "zdir", "A.txt", "b.txt", "big.bin"}));
  // Descending is not the ascending list turned round: that would put the folders last. Each group
  // is reversed on its own.
  EXPECT_EQ(names(organizer->ls(1, false)), (std::vector<std::string>{"zdir", "folder", "big.bin", "b.txt", "A.txt"}));
  // These pointers come from the first ls() call and are read after two more, so sorting again
  // must not invalidate them.
  for (const IItemOrganizer::Item* item : byName) {
    if (item->name == "big.bin") {
      EXPECT_EQ(item->fields[1], L"0.10MB");
    }
  }
}

TEST_F(FileSystemItemOrganizerTest, ChangesFoldersWithoutTheWorkingDirectory) {
  // A copy, because pwd() returns a reference to a string that changes with the folder.
  const std::string root = organizer->pwd();
  EXPECT_TRUE(organizer->cd("folder"));
  EXPECT_EQ(organizer->pwd(), root + "/folder");
  EXPECT_EQ(names(organizer->ls(0, true)), std::vector<std::string>{"inner.txt"});
  EXPECT_TRUE(organizer->cd(".."));
  EXPECT_EQ(organizer->pwd(), root);
  // A path rebuilt from the navigation bar starts with the separator twice.
  EXPECT_TRUE(organizer->cd("/" + root + "/zdir"));
  EXPECT_EQ(organizer->pwd(), root + "/zdir");
  EXPECT_TRUE(organizer->ls(0, true).empty());

  // A missing path and a plain file are both refused, and the current folder stays as it was.
  EXPECT_FALSE(organizer->cd(root + "/missing"));
  EXPECT_FALSE(organizer->cd(root + "/b.txt"));
  EXPECT_EQ(organizer->pwd(), root + "/zdir");
  EXPECT_EQ(organizer->getAbsolutePath("new.txt"), root + "/zdir/new.txt");
  EXPECT_FALSE(organizer->doesExist("new.txt"));
  EXPECT_TRUE(organizer->cd("/"));
  // The name is joined with a separator even when the folder is the root, hence the two slashes.
  EXPECT_EQ(organizer->getAbsolutePath("a"), "//a");
}

TEST_F(FileSystemItemOrganizerTest, CreatesFoldersInTheCurrentFolder) {
  EXPECT_TRUE(organizer->mkdir("made"));
  struct stat info;
  ASSERT_EQ(stat(tmp.file("made").c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  // Users outside the owner and group get no permissions on the new folder.
  EXPECT_EQ(info.st_mode & 0007, 0u);
  EXPECT_TRUE(organizer->doesExist("made"));
  EXPECT_FALSE(organizer->mkdir("made"));
  EXPECT_FALSE(organizer->mkdir(""));
}

TEST_F(FileSystemItemOrganizerTest, EntriesThatCannotBeExaminedAreStillListed) {
  // stat follows the link and fails with error 2, no such file or directory.
  ASSERT_EQ(symlink("nowhere", tmp.file("dangling").c_str()), 0);
  DiagnosticsCapture diagnostics;
  // Entering the folder again reads it anew, now with the link in it; the message is expected
  // before ls() is called.
  ASSERT_TRUE(organizer->cd(tmp.path()));
  EXPECT_NE(diagnostics.take().find("stat64 error (2): "), std::string::npos);
  for (const IItemOrganizer::Item* item : organizer->ls(0, true)) {
    if (item->name != "dangling") continue;
    // An entry without stat data counts as a file of size 0 with modification time 0.
    EXPECT_FALSE(item->isFolder);
    EXPECT_EQ(item->fields[1], L"0.00KB");
    EXPECT_EQ(item->fields[2], FileSystemItemOrganizer::modificationText(0));
  }
}

TEST(FileSystemItemOrganizerPlaces, LabelsTranslateAndHomeFallsBackToThePasswordEntry) {
  const char* home = std::getenv("HOME");
  // Copied before HOME is changed, because setenv may invalidate the pointer from getenv.
  const std::string saved = home ? home : "";
  setenv("HOME", "/home/pilot", 1);
  FileSystemItemOrganizer withHome(nullptr);
  ASSERT_EQ(withHome.getPlaces().size(), 2u);
  EXPECT_EQ(withHome.getPlaces()[0].path, "/home/pilot");
  EXPECT_EQ(withHome.getPlaces()[0].label, L"Home");
  EXPECT_EQ(withHome.getPlaces()[1].path, "/");
  EXPECT_EQ(withHome.getPlaces()[1].label, L"/");
  EXPECT_EQ(withHome.getItemFieldLabels(), (std::vector<std::wstring>{L"Name", L"Size", L"Modified"}));
  // Just two phrases are given, so the other labels must keep their built-in texts.
  const ConstantLanguagePhrases german({{L"File::SIZE", L"Gr\u00f6\u00dfe"}, {L"Place::ROOT", L"Wurzel"}});
  withHome.setLanguage(&german);
  EXPECT_EQ(withHome.getItemFieldLabels()[1], L"Gr\u00f6\u00dfe");
  EXPECT_EQ(withHome.getItemFieldLabels()[0], L"Name");
  EXPECT_EQ(withHome.getPlaces()[1].label, L"Wurzel");

  unsetenv("HOME");
  FileSystemItemOrganizer withoutHome(nullptr);
  EXPECT_FALSE(withoutHome.getPlaces()[0].path.empty());
  // home is merely tested for null here. If HOME was not set at the start, the unsetenv above has
  // already restored that state.
  if (home) setenv("HOME", saved.c_str(), 1);
}

TEST(FileSystemItemOrganizerTexts, ModificationTextLayout) {
  // The time lies in March 2024, far from a change of year, so the year holds in any time zone.
  // Day and hour may differ, so apart from the year just the length and separators are checked.
  const std::wstring text = FileSystemItemOrganizer::modificationText(1709802300);
  ASSERT_EQ(text.size(), 16u);
  EXPECT_EQ(text.substr(0, 4), L"2024");
  EXPECT_EQ(text[4], L'-');
  EXPECT_EQ(text[10], L' ');
  EXPECT_EQ(text[13], L':');
}

}  // namespace
