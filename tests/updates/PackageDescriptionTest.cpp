/*
 * Checks how the ini text of a package turns into objects and back. Text goes through
 * packageDescription into an IniFile, from which a LeafPackage, a MetaPackage or a PackageSet
 * entry is built; writeToIni takes the way back. Lists inside one value are separated by $, and
 * the lists of a leaf belong together by position: file with checksum, mirror with prefix. A set
 * is filled first and linked afterwards, since groups know their children only by name until then.
 */
#include "DiagnosticsCapture.h"
#include "IniFile.h"
#include "LeafPackage.h"
#include "MetaPackage.h"
#include "PackageSet.h"
#include "packageTypes.h"

#include <gtest/gtest.h>

#include <list>
#include <string>

namespace {

// Parses the text in memory, so these tests need no folder on the disk.
IniFile packageDescription(const std::string& text) {
  IniFile ini;
  ini.setFromString(text);
  return ini;
}

}  // namespace

TEST(PackageDescription, ListValuesKeepInnerEmptyEntriesAndDropTheLast) {
  // Reading drops one empty entry at the very end and no other: "a$" is {a} and "a$b$" is {a, b},
  // but "$a" keeps its empty first entry and "a$$b" its middle one.
  const struct {
    const char* value;
    std::list<std::string> entries;
  } cases[] = {
      {"", {}}, {"a$", {"a"}}, {"a$$b", {"a", "", "b"}}, {"$a", {"", "a"}}, {"a$b$", {"a", "b"}},
  };
  for (const auto& c : cases) EXPECT_EQ(c.entries, packageListEntries(c.value)) << c.value;
  EXPECT_EQ("a$$b", packageListValue({"a", "", "b"}));
  // Written lists read back as they were, an empty last entry included.
  for (const std::list<std::string>& entries :
       {std::list<std::string>{"x", ""}, std::list<std::string>{""}, std::list<std::string>{"", "y"}}) {
    // A plain join would turn {"x", ""} into "x$", which reads back as {x}, and {""} into an empty
    // value, which reads back as no entries. The writer therefore has to mark an empty last entry.
    EXPECT_EQ(entries, packageListEntries(packageListValue(entries))) << packageListValue(entries);
  }
}

TEST(PackageDescription, TypeWordsAreExactAndAnyOtherIsAGroup) {
  EXPECT_EQ(APackage::TERRAIN, packageTypeOf("TERRAIN"));
  EXPECT_EQ(APackage::BACKGROUND, packageTypeOf("BACKGROUND"));
  EXPECT_EQ(APackage::DATA, packageTypeOf("DATA"));
  for (const char* word : {"META", "TILES", "terrain", ""}) EXPECT_EQ(APackage::META, packageTypeOf(word)) << word;
  // The way back has the same fallback: a number that is no known type is written as META.
  EXPECT_EQ("META", packageTypeWord(7));
}

TEST(PackageDescription, LeafAnswersItsFilesWithTheSuffixAndTheirChecksums) {
  // Position 1 ties b.zip to checksum 22, and m2.example to prefix p2/. The suffix is not part of
  // the stored names; getFileName adds it.
  const LeafPackage leaf(packageDescription(
      "Name=DataEU\nVersion=12\nType=DATA\nVendor=north\nSize=400\nSuffix=.zip\nFileNames=a$b\n"
      "CheckSums=11$22\nMirror=m1.example$m2.example\nMirrorPrefix=p1/$p2/\n"));
  ASSERT_TRUE(leaf.isConsistent());
  EXPECT_EQ(2u, leaf.getFileNameCount());
  EXPECT_EQ("a.zip", leaf.getFileName(0));
  EXPECT_EQ("b.zip", leaf.getFileName(1));
  EXPECT_EQ("22", leaf.getChecksum(1));
  EXPECT_EQ("p2/", leaf.getPrefixForMirror(1));
  EXPECT_EQ(12u, leaf.getVersion());
  // Without SizeMult nothing is known to be needed on the storage.
  EXPECT_EQ(400u, leaf.getDownloadSize());
  EXPECT_EQ(0u, leaf.getRequiredSpace());
  // Past the lists: empty, never a read beyond them.
  EXPECT_EQ("", leaf.getFileName(2));
  EXPECT_EQ("", leaf.getMirror(5));
}

TEST(PackageDescription, UnpairedListsAreReportedAndMarkTheLeafUnusable) {
  // Each case breaks one pairing and keeps the other intact, so the message can come only from the
  // check it names: two mirrors against one prefix, then three files against two checksums.
  const struct {
    const char* lists;
    const char* message;
  } cases[] = {
      {"Mirror=a$b\nMirrorPrefix=p/\nFileNames=x\nCheckSums=1\n", "Prefix and mirror amount must be equal."},
      {"Mirror=a\nMirrorPrefix=p/\nFileNames=x$y$z\nCheckSums=1$2\n", "FileName and CheckSum amount must be equal."},
  };
  for (const auto& c : cases) {
    // Set up before the leaf, so that messages from its constructor are caught, and made anew for
    // each case, so that an earlier message cannot satisfy a later one.
    DiagnosticsCapture diagnostics;
    const LeafPackage leaf(packageDescription(std::string("Name=L\nType=DATA\n") + c.lists));
    EXPECT_FALSE(leaf.isConsistent()) << c.lists;
    EXPECT_NE(std::string::npos, diagnostics.take().find(c.message)) << c.lists;
  }
  const LeafPackage paired(packageDescription("Mirror=a\nMirrorPrefix=p/\nFileNames=x$y$z\nCheckSums=1$2$3\n"));
  EXPECT_TRUE(paired.isConsistent());
}

TEST(PackageDescription, WrittenPackagesReadBackEqual) {
  const LeafPackage leaf(packageDescription(
      "Name=OSM1\nVersion=3\nType=BACKGROUND\nVendor=v\nSize=7\nSizeMult=3\nSuffix=.z\nFileNames=a$$c\n"
      "CheckSums=1$2$3\nMirror=m\nMirrorPrefix=p/\n"));
  IniFile leafText;
  leaf.writeToIni(leafText);
  const LeafPackage leafAgain(leafText);
  IniFile leafTextAgain;
  leafAgain.writeToIni(leafTextAgain);
  // Compares the first writing with the second, not with the text above, whose key order and
  // layout need not survive.
  EXPECT_EQ(leafText.toString(), leafTextAgain.toString());
  // Size times SizeMult: 7 * 3 = 21. Without the multiplier being written, this would come back as
  // 0.
  EXPECT_EQ(21u, leafAgain.getRequiredSpace());
  // The empty middle name of a$$c keeps its place, so only the suffix is left at position 1 and c
  // stays paired with checksum 3.
  EXPECT_EQ(".z", leafAgain.getFileName(1));

  const MetaPackage group(packageDescription("Name=Europe\nVersion=1\nType=META\nChildren=x$y\n"));
  IniFile groupText;
  group.writeToIni(groupText);
  EXPECT_EQ("x$y", groupText.get("", "Children"));
  EXPECT_EQ(group.getChildNames(), MetaPackage(groupText).getChildNames());
}

TEST(PackageDescription, LinkingGivesGroupsTheirChildrenAndLeavesOutUnknownNames) {
  PackageSet set;
  set.add(packageDescription("Name=Europe\nType=META\nChildren=x$nothing$y\n"));
  set.add(packageDescription("Name=Empty\nType=META\n"));
  set.add(packageDescription("Name=x\nType=DATA\n"));
  set.add(packageDescription("Name=y\nType=TERRAIN\n"));
  DiagnosticsCapture diagnostics;
  // Linking comes after the last add: Europe is added before x and y, so its children could not be
  // found at that moment.
  set.link();
  APackage* europe = set.find("Europe");
  ASSERT_NE(nullptr, europe);
  // The unknown name leaves no gap. Of x, nothing and y, the children are x at 0 and y at 1, in
  // the order of the description.
  ASSERT_EQ(2u, europe->getChildrenCount());
  EXPECT_EQ(set.find("x"), europe->getChild(0));
  EXPECT_EQ(set.find("y"), europe->getChild(1));
  EXPECT_EQ(europe, set.find("x")->getParent());
  EXPECT_EQ(europe, set.find("y")->getParent());
  EXPECT_EQ(0u, set.find("Empty")->getChildrenCount());
  EXPECT_EQ(nullptr, set.find("nothing"));
  // Only added descriptions count. The name "nothing" appears in a Children list but gets no entry
  // of its own; it is reported in the diagnostics instead.
  EXPECT_EQ(4u, set.byName().size());
  EXPECT_NE(std::string::npos, diagnostics.take().find("nothing"));
}
