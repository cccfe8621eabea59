/*
 * Pins down how IniFile stores, reads, writes and saves its pairs, along with the parser, the
 * iterator and the escaping it works with. Texts are loaded into a store, which is then compared
 * either as a flat list of section, key and value or as the text it writes. One small example
 * store, its canonical text and a hand-written variant of that text serve as common reference. The
 * later tests work in a temporary folder and check what a save leaves on disk, above all when it
 * fails: the old content stays and no stray file is added.
 */
#include "IniFile.h"
#include "IniIterator.h"
#include "IniParser.h"
#include "iniEscape.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Entry = std::tuple<std::string, std::string, std::string>;
using Entries = std::vector<Entry>;

// Every pair of the store in iteration order, walked with the store's own iterator.
Entries entriesOf(const IniFile& ini) {
  // A section without keys adds nothing to the list, so tests that care about empty sections
  // compare toString() instead.
  Entries out;
  std::unique_ptr<IniIterator> it(ini.createNewIterator());
  for (; it->isSectionAvail(); it->gotoNextSection())
    for (; it->isValueAvail(); it->gotoNextValue())
      out.emplace_back(it->getCurrentSection(), it->getCurrentKey(), it->getCurrentValue());
  return out;
}

// Goes through the zero-terminated form of setFromString, so a text holding a zero byte is read
// only up to it.
IniFile parsed(const std::string& text) {
  IniFile ini;
  ini.setFromString(text.c_str());
  return ini;
}

// Pairs of the nameless section come first and have no header, keys stand in byte order, and a
// blank line closes each section. In the title, \0 stands for "[", \1 for "]" and \2 for "=".
const char* const canonicalExample =
    "PanelCount = 1\n"
    "\n"
    "[P0]\n"
    "FactoryIndex = 2\n"
    "Portrait = 1\n"
    "\n"
    "[S0]\n"
    "FactoryIndex = 6\n"
    "title = Left\\ \\0A\\1\\ \\2\\ 3\\;\\ \\#2\n"
    "\n";

// Differs from the canonical text in ways the reader must even out: a comment, CRLF line ends,
// words after a header, uneven blanks, keys out of order and no final line end. FactoryIndex
// appears twice in P0 and the later value, 2, wins.
const char* const handWrittenExample =
    "; panel layout\r\n"
    "PanelCount=1\r\n"
    "  [P0]   trailing words\r\n"
    "Portrait   =   1\r\n"
    "FactoryIndex = 9\r\n"
    "FactoryIndex = 2\r\n"
    "[S0]\r\n"
    "title=Left\\ \\0A\\1\\ \\2\\ 3\\;\\ \\#2\r\n"
    "FactoryIndex = 6";

IniFile exampleStore() {
  IniFile ini;
  ini.set("", "PanelCount", "1");
  ini.set("P0", "FactoryIndex", "2");
  ini.set("P0", "Portrait", "1");
  ini.set("S0", "FactoryIndex", "6");
  ini.set("S0", "title", "Left [A] = 3; #2");
  return ini;
}

}  // namespace

TEST(IniFile, WritesCanonicalForm) {
  EXPECT_EQ(exampleStore().toString(), canonicalExample);
  EXPECT_EQ(IniFile().toString(), "");
}

TEST(IniFile, HandWrittenTextLoadsIntoTheSameStore) {
  EXPECT_EQ(parsed(handWrittenExample).toString(), canonicalExample);
  EXPECT_EQ(entriesOf(parsed(canonicalExample)), entriesOf(exampleStore()));
}

// An "=" with no key before it does not end a key but begins one, and a line without "=" runs on
// into the next, so "junk" and "a = 1" give one key with a line end inside. An unclosed "["
// likewise swallows lines up to the next "]". A section that appears twice is merged, its later
// values winning.
TEST(IniFile, Grammar) {
  struct Case {
    const char* text;
    Entries expected;
  } cases[] = {
      {"key=", {{"", "key", ""}}},
      {"key =   \n", {{"", "key", ""}}},
      {"=value\nb = 1", {{"", "=value\nb", "1"}}},
      {"junk\na = 1", {{"", "junk\na", "1"}}},
      {"[abc\nx = 1\n]\n", {}},
      {"[abc\nx = 1\n]\ny = 2", {{"abc\nx = 1\n", "y", "2"}}},
      {"a = a;b # c", {{"", "a", "a;b # c"}}},
      {";a = 1\n#b = 2\n \t;c = 3", {}},
      {"k = C:\\dir\\x", {{"", "k", "C:\\dir\\x"}}},
      {"k = a\\tb", {{"", "k", "a\tb"}}},
      {"k = tail\\", {{"", "k", "tail\\"}}},
      {"  my key \t = value with trailing \t\n", {{"", "my key", "value with trailing \t"}}},
      {"k = a\rb\r\n", {{"", "k", "ab"}}},
      {"[s]\na = 1\n[t]\nb = 2\n[s]\nc = 3\na = 4",
       {{"s", "a", "4"}, {"s", "c", "3"}, {"t", "b", "2"}}},
      {"[empty]\n[]\nk = v", {{"", "k", "v"}}},
      {"\xC3\xA9t\xC3\xA9 = caf\xC3\xA9", {{"", "\xC3\xA9t\xC3\xA9", "caf\xC3\xA9"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(entriesOf(parsed(c.text)), c.expected) << "text: " << c.text;
}

// The line ends after "1" and after "b=" stand at index 10 and 13; the carriage return at 9
// completes nothing. The one at index 3 ends a header and yields no pair. A last pair without a
// line end is therefore not reported by doStep, though the Grammar cases show that setFromString
// does store it.
TEST(IniFile, ParserCompletesPairsOnlyAtLineEnds) {
  IniParser parser;
  const std::string text = "[s]\na = 1\r\nb=\n";
  std::vector<size_t> completedAt;
  for (size_t i = 0; i < text.size(); ++i)
    if (parser.doStep(text[i])) completedAt.push_back(i);
  EXPECT_EQ(completedAt, (std::vector<size_t>{10, 13}));
  EXPECT_EQ(parser.sectionText, "s");
  EXPECT_EQ(parser.keyText, "b");
  EXPECT_EQ(parser.valueText, "");
  EXPECT_EQ(parser.parseState, 0);
}

TEST(IniFile, Escaping) {
  struct Case {
    std::string plain, escaped;
  } cases[] = {
      {"plain \xE2\x82\xAC", "plain\\ \xE2\x82\xAC"},
      {"\t\n\r #;\\=[]", "\\t\\n\\r\\ \\#\\;\\\\\\2\\0\\1"},
      {"", ""},
  };
  // Both directions are checked on the same pair, so a changed escape code shows up even if
  // writing and reading still agree with each other.
  for (const Case& c : cases) {
    EXPECT_EQ(escapeIniStrings(c.plain), c.escaped);
    EXPECT_EQ(unescapeIniStrings(c.escaped), c.plain);
  }
  // Any unknown sequence keeps the whole text as read, known escapes included.
  for (const char* verbatim : {"C:\\dir\\x", "a\\tb\\q", "end\\", "\\"})
    EXPECT_EQ(unescapeIniStrings(verbatim), verbatim);
}

TEST(IniFile, WrittenTextReadsBackUnchanged) {
  IniFile ini;
  const std::string awkward = "\t\n\r #;\\=[] x \xC3\xA9";
  // Cutting the last byte splits the two-byte letter at the end, so the key holds a lone lead byte
  // followed by "k". It must survive too, as keys are handled as bytes and not as checked UTF-8.
  // The final "k" also keeps the key from ending in a blank, which the format would lose.
  ini.set(awkward, awkward.substr(0, awkward.size() - 1) + "k", awkward);
  ini.set("", "top", "");
  ini.set("S10", "a", "C:\\dir\\x");
  ini.set("S2", "=", "=");
  EXPECT_EQ(entriesOf(parsed(ini.toString())), entriesOf(ini));
}

TEST(IniFile, WrittenTextLosesWhatTheFormatCannotHold) {
  IniFile ini;
  ini.set("keyless", "gone", "");
  // Removing the only key leaves the section in place but empty. Its header is written, yet it
  // yields no pair when read back.
  ini.removeValue("keyless", "gone");
  // The trailing blank is written as a backslash and a blank. Reading trims the blank before "=",
  // and the backslash left at the end is no known escape, so it stays in the key.
  ini.set("s", "blank ", "1");
  ini.set("s", "", "2");
  ini.set("s", "kept", "3");
  // The empty key's line starts a key that the next line completes.
  EXPECT_EQ(entriesOf(parsed(ini.toString())),
            (Entries{{"s", "= 2\nblank\\", "1"}, {"s", "kept", "3"}}));
}

// Names compare as unsigned bytes: "S10" comes before "S2", capitals before small letters, and
// names that start with a non-ASCII byte last.
TEST(IniFile, KeepsByteOrder) {
  IniFile ini;
  for (const char* name : {"alpha", "S2", "S10", "\xC3\xA9", "S1", "Zulu", "S0"}) ini.set(name, "k", "v");
  std::vector<std::string> order;
  for (const Entry& e : entriesOf(ini)) order.push_back(std::get<0>(e));
  EXPECT_EQ(order, (std::vector<std::string>{"S0", "S1", "S10", "S2", "Zulu", "alpha", "\xC3\xA9"}));
}

// Loading a text merges it into the store: pairs it names are replaced or added, the others stay.
// A null pointer changes nothing.
TEST(IniFile, SetFromStringKeepsOtherPairs) {
  IniFile ini = exampleStore();
  ini.setFromString("[S0]\ntitle = new\n[X]\nk = v");
  EXPECT_EQ(ini.get("S0", "title"), "new");
  EXPECT_EQ(ini.get("S0", "FactoryIndex"), "6");
  EXPECT_EQ(ini.get("X", "k"), "v");
  ini.setFromString(nullptr);
  EXPECT_EQ(ini.get("X", "k"), "v");
}

TEST(IniFile, ReadingCreatesNothing) {
  const IniFile ini = exampleStore();
  const std::string fallback = "fallback";
  // Comparing addresses shows that get hands back the caller's own default by reference. The
  // default must therefore outlive the use of the result.
  EXPECT_EQ(&ini.get("P0", "missing", fallback), &fallback);
  EXPECT_EQ(&ini.get("missing", "k", fallback), &fallback);
  EXPECT_EQ(ini.get("missing", "k"), "");
  EXPECT_EQ(ini.get("P0", "Portrait", fallback), "1");
  EXPECT_TRUE(ini.getSection("missing").empty());
  EXPECT_EQ(ini.getSection("P0").size(), 2u);
  EXPECT_TRUE(ini.isAvailable("P0", "Portrait"));
  EXPECT_FALSE(ini.isAvailable("P0", "missing"));
  EXPECT_FALSE(ini.isAvailable("missing", "Portrait"));
  EXPECT_TRUE(ini.isSectionAvailable(""));
  EXPECT_FALSE(ini.isSectionAvailable("missing"));
  // None of the lookups above, including those of missing sections and keys, may have added an
  // entry that would then be written to the file.
  EXPECT_EQ(ini.toString(), canonicalExample);
}

// Some results are easy to get wrong. Removing a value from a missing section creates that
// section, empty. Moving a section replaces the target's pairs instead of merging them, so moving
// from a missing name empties the target, while moving a section onto itself must keep its pairs.
TEST(IniFile, SectionOperations) {
  struct Case {
    const char* name;
    void (*change)(IniFile&);
    const char* expected;
  } cases[] = {
      {"removeValue on a missing section leaves it empty", [](IniFile& i) { i.removeValue("X", "k"); },
       "[P]\na = 1\nb = 2\n\n[Q]\nc = 3\n\n[X]\n\n"},
      {"removeValue", [](IniFile& i) { i.removeValue("P", "a"); }, "[P]\nb = 2\n\n[Q]\nc = 3\n\n"},
      {"removeSection", [](IniFile& i) { i.removeSection("P"); }, "[Q]\nc = 3\n\n"},
      {"removeSection of a missing one", [](IniFile& i) { i.removeSection("X"); },
       "[P]\na = 1\nb = 2\n\n[Q]\nc = 3\n\n"},
      {"moveSection onto an existing name", [](IniFile& i) { i.moveSection("P", "Q"); },
       "[Q]\na = 1\nb = 2\n\n"},
      {"moveSection to a new name", [](IniFile& i) { i.moveSection("Q", "A"); },
       "[A]\nc = 3\n\n[P]\na = 1\nb = 2\n\n"},
      {"moveSection from a missing name", [](IniFile& i) { i.moveSection("X", "Q"); },
       "[P]\na = 1\nb = 2\n\n[Q]\n\n"},
      {"moveSection onto itself", [](IniFile& i) { i.moveSection("P", "P"); },
       "[P]\na = 1\nb = 2\n\n[Q]\nc = 3\n\n"},
      {"setSection replaces", [](IniFile& i) { i.setSection("P", {{"z", "9"}}); }, "[P]\nz = 9\n\n[Q]\nc = 3\n\n"},
      {"set replaces", [](IniFile& i) { i.set("Q", "c", "4"); }, "[P]\na = 1\nb = 2\n\n[Q]\nc = 4\n\n"},
  };
  for (const Case& c : cases) {
    // A fresh store for each case, since the change alters it.
    IniFile ini = parsed("[P]\na = 1\nb = 2\n[Q]\nc = 3");
    c.change(ini);
    EXPECT_EQ(ini.toString(), c.expected) << c.name;
  }
}

TEST(IniFile, IteratorOverEmptyStores) {
  const IniFile ini;
  std::unique_ptr<IniIterator> it(ini.createNewIterator());
  EXPECT_FALSE(it->isSectionAvail());
  EXPECT_FALSE(it->isValueAvail());
  it->gotoNextSection();
  EXPECT_FALSE(it->isSectionAvail());
  // An iterator without a store must behave like one at its end.
  IniIterator detached(nullptr);
  EXPECT_FALSE(detached.isSectionAvail());

  IniFile keyless;
  // The way to get a section without keys: the iterator must still stop at it, with no value
  // available.
  keyless.removeValue("only", "k");
  std::unique_ptr<IniIterator> sectionOnly(keyless.createNewIterator());
  ASSERT_TRUE(sectionOnly->isSectionAvail());
  EXPECT_EQ(sectionOnly->getCurrentSection(), "only");
  EXPECT_FALSE(sectionOnly->isValueAvail());
}

TEST(IniFile, IteratorPastTheEndStaysThere) {
  IniFile ini;
  ini.set("s", "k", "v");
  std::unique_ptr<IniIterator> it(ini.createNewIterator());
  // The store holds a single pair, so this step already leaves the last value; the steps in the
  // loop start from beyond the end and must neither fail nor wrap round.
  it->gotoNextValue();
  for (int i = 0; i < 2; ++i) {
    it->gotoNextValue();
    EXPECT_FALSE(it->isValueAvail());
    EXPECT_EQ(it->getCurrentKey(), "");
    EXPECT_EQ(it->getCurrentValue(), "");
  }
  it->gotoNextSection();
  // With no section left there is no list of values to step through, so this call must do nothing.
  it->gotoNextValue();
  EXPECT_FALSE(it->isSectionAvail());
  EXPECT_EQ(it->getCurrentSection(), "");
  EXPECT_EQ(it->getCurrentKey(), "");
}

// A separate suite name is needed because GoogleTest does not allow TEST and TEST_F to share one
// suite.
class IniFileOnDisk : public TempDirTest {};

TEST_F(IniFileOnDisk, SavesAndLoads) {
  const std::string path = tmp.file("config.ini");
  ASSERT_TRUE(exampleStore().save(path));
  EXPECT_EQ(TempDir::read(path), canonicalExample);
  EXPECT_EQ(entriesOf(IniFile(path)), entriesOf(exampleStore()));
  EXPECT_EQ(IniFile(tmp.write("hand.ini", handWrittenExample)).toString(), canonicalExample);
  // The length of 13 is given because the literal has a zero byte at index 5, where a plain
  // conversion would stop. The line after it must still be read.
  EXPECT_EQ(IniFile(tmp.write("zero.ini", std::string("a = 1\0b\nc = 2", 13))).get("", "c"), "2");
  EXPECT_EQ(IniFile(tmp.file("missing.ini")).toString(), "");
  // A folder in place of the file gives an empty store, just as a missing file does.
  EXPECT_EQ(IniFile(tmp.path()).toString(), "");
}

// A text given with its length reads every byte, as the same bytes in a file do; zero bytes are kept
// in keys and values and survive writing and reading back.
TEST_F(IniFileOnDisk, TextWithZeroBytesReadsLikeItsFile) {
  // The 29 bytes leave out the literal's own terminator, so the last line ends without a line end
  // or a zero byte.
  const std::string text("a = 1\0b\nk\0ey = v\0\n[s\0t]\nc = 2", 29);
  const Entries expected{{"", "a", std::string("1\0b", 3)},
                         {"", std::string("k\0ey", 4), std::string("v\0", 2)},
                         {std::string("s\0t", 3), "c", "2"}};
  IniFile fromString;
  fromString.setFromString(text);
  EXPECT_EQ(entriesOf(fromString), expected);
  IniFile fromPointer;
  fromPointer.setFromString(text.data(), text.size());
  EXPECT_EQ(entriesOf(fromPointer), expected);
  EXPECT_EQ(entriesOf(IniFile(tmp.write("zero.ini", text))), expected);
  IniFile readBack;
  readBack.setFromString(fromString.toString());
  EXPECT_EQ(entriesOf(readBack), expected);
  // The zero-terminated form ends at the first zero byte.
  EXPECT_EQ(entriesOf(parsed(text)), (Entries{{"", "a", "1"}}));
}

// A file holding a secret is its owner's alone, also when the old file was readable by others and
// while it is written; an ordinary save keeps the old file's bits.
TEST_F(IniFileOnDisk, OwnerOnlySaveHidesTheFileFromOthers) {
  const auto modeOf = [](const std::string& path) {
    // Zeroed first, so that a failed stat yields mode 0 and fails the comparison instead of
    // comparing leftover memory.
    struct stat st {};
    stat(path.c_str(), &st);
    return st.st_mode & 07777;
  };
  const std::string path = tmp.write("hotspot.ini", "Key = old\n");
  chmod(path.c_str(), 0644);
  ASSERT_TRUE(exampleStore().saveOwnerOnly(path));
  EXPECT_EQ(modeOf(path), 0600u);
  EXPECT_EQ(TempDir::read(path), canonicalExample);
  // The file is now 0600, so an ordinary save that applied default permissions would open it to
  // others again.
  ASSERT_TRUE(exampleStore().save(path));
  EXPECT_EQ(modeOf(path), 0600u);
  const std::string fresh = tmp.file("new.ini");
  ASSERT_TRUE(exampleStore().saveOwnerOnly(fresh));
  EXPECT_EQ(modeOf(fresh), 0600u);
}

TEST_F(IniFileOnDisk, FailedSaveKeepsTheOldFile) {
  EXPECT_FALSE(exampleStore().save(tmp.file("missing/dir/config.ini")));
  EXPECT_FALSE(fs::exists(tmp.file("missing")));
  EXPECT_FALSE(exampleStore().save(""));
  fs::create_directory(tmp.file("folder"));
  EXPECT_FALSE(exampleStore().save(tmp.file("folder")));

  // The disk fills up while the new text is written.
  const std::string path = tmp.write("config.ini", "old = 1\n");
  IniFile big;
  big.set("s", "k", std::string(100000, 'x'));
  struct rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Writing beyond the size limit raises SIGXFSZ, which ends the process by default. Ignored, it
  // lets the write fail with an error that save can report.
  const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  // Only the soft limit is lowered; the hard one stays, so the old value can be set again without
  // privileges. The 100000-byte value cannot fit into 4096 bytes.
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  // The result is checked only after limit and handler are restored, because both hold for the
  // whole process and would affect other files written meanwhile, such as a test log.
  const bool savedOk = big.save(path);
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(savedOk);
  EXPECT_EQ(TempDir::read(path), "old = 1\n");

  // No temporary file is left behind by any failure.
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(tmp.path())) names.push_back(e.path().filename().string());
  // Folder listings come in no fixed order.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"config.ini", "folder"}));
}

TEST_F(IniFileOnDisk, SaveKeepsLinksAndPermissions) {
  const std::string target = tmp.write("real/config.ini", "old = 1\n");
  ASSERT_EQ(chmod(target.c_str(), 0600), 0);
  const std::string link = tmp.file("config.ini");
  // A relative target is resolved from the folder of the link, not from the working directory.
  fs::create_symlink("real/config.ini", link);
  ASSERT_TRUE(exampleStore().save(link));
  // Moving a new file onto the link's own path would replace the link and leave the target old, so
  // both link and target are checked.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(TempDir::read(target), canonicalExample);
  struct stat st;
  ASSERT_EQ(stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// Runs the call as an ordinary user, since root may write anywhere; the folders are opened up so
// that user can reach them.
bool saveUnprivileged(const TempDir& tmp, const std::string& path) {
  if (geteuid() != 0) return exampleStore().save(path);
  // Others may then enter and list the temporary folder but not write in it; the modes set by the
  // test decide the rest.
  chmod(tmp.path().c_str(), 0755);
  const uid_t nobody = 65534;
  // Only the effective user changes. The real and saved ones remain root, which is what permits
  // the switch back below.
  EXPECT_EQ(seteuid(nobody), 0);
  const bool saved = exampleStore().save(path);
  EXPECT_EQ(seteuid(0), 0);
  return saved;
}

// In the first case the file may be written but its folder takes no new file. In the second,
// replacing the file by a rename would need only the folder's permission, so save must respect the
// file's own mode. The bits are the same for owner, group and others, so it does not matter who
// owns the file.
TEST_F(IniFileOnDisk, SaveRefusesWhatOrdinaryWritesWould) {
  struct Case {
    const char* name;
    mode_t fileMode, folderMode;
  } cases[] = {{"read-only folder", 0666, 0555}, {"read-only file in a writable folder", 0444, 0777}};
  for (const Case& c : cases) {
    const std::string folder = tmp.file(c.name);
    const std::string path = tmp.write(std::string(c.name) + "/config.ini", "old = 1\n");
    ASSERT_EQ(chmod(path.c_str(), c.fileMode), 0);
    ASSERT_EQ(chmod(folder.c_str(), c.folderMode), 0);
    EXPECT_FALSE(saveUnprivileged(tmp, path)) << c.name;
    // Gives the owner write access again, without which an ordinary user could not delete the
    // folder's content afterwards.
    chmod(folder.c_str(), 0700);
    EXPECT_EQ(TempDir::read(path), "old = 1\n") << c.name;
    // A single entry means that the refused save left no temporary file beside the old one.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1) << c.name;
  }
}
