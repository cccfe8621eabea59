/*
 * Checks a trie that files names byte by byte with integer indexes, answers prefix queries and is
 * kept in a binary name file. A saved node holds its child count, a key byte and subtree per
 * child, then its total and its own indexes. Load() replaces the contents and leaves the trie
 * empty on failure, while mergeLoad() adds to them and changes nothing on failure. Many tests
 * compare the saved bytes of two tries, which covers structure, totals and index order at once.
 */
#include "DiagnosticsCapture.h"
#include "IIndexCorrectionCallback.h"
#include "PartialFile.h"
#include "TempDir.h"
#include "Trie.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <list>
#include <memory>
#include <sstream>
#include <string>

namespace {

struct TrieOffsetCallback : IIndexCorrectionCallback {
  // The shift of 1000 tells corrected indexes from raw ones after a merge: 5 becomes 1005.
  void OnIndexCorrect(int& corrected, int index) override { corrected = index + 1000; }
  IChartElement* getChartElementWhileLoading(int) override { return nullptr; }
};

// Name-file bytes, written field by field.
class NameFile {
 public:
  NameFile& count(int32_t value) { return append(value); }
  NameFile& key(char c) {
    bytes += c;
    return *this;
  }
  // A leaf node: no children, the total and the indexes.
  NameFile& leaf(int32_t total, std::initializer_list<int32_t> indexes) {
    // The index count follows the list, but the total is free: leaf(2, {4}) counts two names and
    // lists one.
    count(0).count(total).count(static_cast<int32_t>(indexes.size()));
    for (const int32_t index : indexes) count(index);
    return *this;
  }
  const std::string& str() const { return bytes; }

 private:
  NameFile& append(int32_t value) {
    // Copies the integer as it lies in memory, so the bytes follow the byte order of the machine
    // running the tests.
    bytes.append(reinterpret_cast<const char*>(&value), 4);
    return *this;
  }
  std::string bytes;
};

Trie abcTrie() {
  Trie trie;
  trie.insert("ABC", 5);
  trie.insert("ABCD", 6);
  return trie;
}

std::string saved(const Trie& trie) {
  std::ostringstream out;
  trie.save(out);
  return out.str();
}

}  // namespace

TEST(Trie, Matching) {
  Trie trie;
  trie.insert("ABC", 5);
  trie.insert("ABCD", 6);
  struct Case {
    const char* query;
    int limit;
    std::list<int> expected;
  };
  // If the total of the node a query leads to is within the limit, the answer is its whole
  // subtree, otherwise just its own list. ABC has total 2: limit 10 gives {5, 6}, limit 1 gives
  // {5}. AB has total 2 as well but no indexes of its own, so limit 1 gives nothing. The empty
  // query asks the root.
  const Case cases[] = {
      {"ABC", 10, {5, 6}},
      {"ABC", 1, {5}},
      {"AB", 1, {}},
      {"AB", 2, {5, 6}},
      {"ABX", 10, {}},
      {"abc", 10, {}},
      {"", 2, {5, 6}},
      {"", 1, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(trie.getMatching(c.query, c.limit), c.expected) << c.query << "/" << c.limit;
    // The questions that need no list answer alike.
    int first = -1;
    EXPECT_EQ(trie.firstMatching(c.query, c.limit, first), !c.expected.empty()) << c.query << "/" << c.limit;
    if (!c.expected.empty()) {
      EXPECT_EQ(first, c.expected.front()) << c.query << "/" << c.limit;
    }
    // The limit counts here too: for AB with limit 1 neither index matches, though both lie below
    // that node.
    for (const int index : {5, 6}) {
      const bool answered = std::find(c.expected.begin(), c.expected.end(), index) != c.expected.end();
      EXPECT_EQ(trie.matches(c.query, c.limit, index), answered) << c.query << "/" << c.limit << " " << index;
    }
  }
  EXPECT_TRUE(trie.isElement("ABC"));
  EXPECT_FALSE(trie.isElement("AB"));
  EXPECT_FALSE(trie.isElement("ABCDE"));
}

TEST(Trie, DuplicatesAndRemoval) {
  Trie trie;
  trie.insert("ABC", 5);
  trie.insert("ABCD", 6);
  trie.insert("ABC", 5);
  EXPECT_EQ(trie.getMatching("ABC", 10), (std::list<int>{5, 5, 6}));
  // One call drops both entries of 5. The result tells whether the trie has run empty: false while
  // 6 is left, true once that is gone too.
  EXPECT_FALSE(trie.removeElement(5));
  // Totals stay: ABC still counts its names, so limit 1 gives its own (now empty) list.
  EXPECT_EQ(trie.getMatching("ABC", 1), std::list<int>{});
  EXPECT_EQ(trie.getMatching("ABC", 10), std::list<int>{6});
  EXPECT_TRUE(trie.removeElement(6));
  EXPECT_EQ(trie.createIdentifierList(""), std::list<std::string>{});
}

TEST(Trie, IdentifiersInSignedByteOrder) {
  Trie trie;
  trie.insert("AB", 1);
  trie.insert("A", 2);
  trie.insert("A\xC3\x84", 3);
  trie.insert("B", 4);
  // Keys compare as signed char, so 0xC3 is -61 and precedes B, which is 66. A node's own name
  // comes before those of its children.
  EXPECT_EQ(trie.createIdentifierList(">"), (std::list<std::string>{">A", ">A\xC3\x84", ">AB", ">B"}));
  EXPECT_EQ(trie.getAllElements(), (std::list<int>{2, 3, 1, 4}));
}

TEST(Trie, NameAsAListOfItsBytes) {
  // Every byte, a zero byte and the bytes of a multi-byte character included.
  const std::string name = "A\xC3\x84" + std::string(1, '\0') + "B";
  EXPECT_EQ(StringToList(name), (std::list<char>{'A', '\xC3', '\x84', '\0', 'B'}));
  EXPECT_TRUE(StringToList("").empty());
}

TEST(Trie, OverlongNamesAreNotFiled) {
  Trie trie;
  // The length limit is inclusive; a name one byte longer is reported with false and leaves no
  // index behind.
  EXPECT_TRUE(trie.insert(std::string(Trie::MAX_NAME_LENGTH, 'A'), 1));
  EXPECT_FALSE(trie.insert(std::string(Trie::MAX_NAME_LENGTH + 1, 'A'), 2));
  EXPECT_EQ(trie.getMatching("", 10), std::list<int>{1});
}

TEST(Trie, SaveAndLoadKeepTheLayout) {
  const Trie trie = abcTrie();
  const std::string bytes = saved(trie);
  // Children precede the total and indexes of their node, so the file closes from the inside out:
  // D, then C with total 2 and index 5, then B, A and the root with total 2 and no indexes.
  const std::string expected = NameFile()
                                   .count(1).key('A')
                                   .count(1).key('B')
                                   .count(1).key('C')
                                   .count(1).key('D').leaf(1, {6})
                                   .count(2).count(1).count(5)
                                   .count(2).count(0)
                                   .count(2).count(0)
                                   .count(2).count(0)
                                   .str();
  EXPECT_EQ(bytes, expected);
  Trie loaded;
  loaded.insert("OLD", 1);
  std::istringstream in(bytes);
  ASSERT_TRUE(loaded.Load(in));
  EXPECT_EQ(saved(loaded), bytes);
  EXPECT_FALSE(loaded.isElement("OLD"));
}

TEST(Trie, LoadRefusesMalformedFiles) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  std::string deep;
  // Opens MAX_NAME_LENGTH + 2 nested nodes, a path two bytes longer than the longest name.
  for (int i = 0; i <= Trie::MAX_NAME_LENGTH + 1; ++i) deep += NameFile().count(1).key('A').str();
  // The first 30 bytes of the saved trie end inside the index count of node D: four levels of
  // count and key take 20 bytes, D's child count and total 8 more. The last case announces 1000
  // indexes and supplies one.
  const Case cases[] = {
      {"cut short", saved(abcTrie()).substr(0, 30)},
      {"more children than byte values", NameFile().count(257).str()},
      {"nesting deeper than the longest name", deep},
      {"index count beyond the file", NameFile().count(0).count(1).count(1000).count(1).str()},
  };
  for (const Case& c : cases) {
    Trie trie;
    std::istringstream in(c.bytes);
    EXPECT_FALSE(trie.Load(in)) << c.what;
  }
}

class TrieFiles : public TempDirTest {};

TEST_F(TrieFiles, MergingAddsTotalsAndCorrectsIndexes) {
  Trie source = abcTrie();
  const std::string path = tmp.file("Names.dat");
  ASSERT_TRUE(SaveTrie(&source, path));
  Trie trie;
  TrieOffsetCallback callback;
  // The same file is merged twice, once corrected and once raw. Totals add up to 2 + 2 = 4, and a
  // node puts new indexes behind those it has: ABC holds {1005, 5}, ABCD {1006, 6}.
  ASSERT_TRUE(trie.mergeLoad(path, &callback));
  ASSERT_TRUE(trie.mergeLoad(path, nullptr));
  EXPECT_EQ(trie.getTotal(), 4);
  EXPECT_EQ(trie.getMatching("ABC", 10), (std::list<int>{1005, 5, 1006, 6}));
  // Limit 3 is below the total of 4, which leaves ABC's own list.
  EXPECT_EQ(trie.getMatching("ABC", 3), (std::list<int>{1005, 5}));
}

TEST_F(TrieFiles, MissingFiles) {
  Trie trie = abcTrie();
  EXPECT_FALSE(trie.mergeLoad(tmp.file("missing.dat"), nullptr));
  EXPECT_EQ(trie.getMatching("", 10), (std::list<int>{5, 6}));
  EXPECT_EQ(LoadTrie(tmp.file("missing.dat")), nullptr);
  ASSERT_TRUE(SaveTrie(&trie, tmp.file("t.dat")));
  // The caller owns the trie that LoadTrie() returns.
  std::unique_ptr<Trie> loaded(LoadTrie(tmp.file("t.dat")));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(saved(*loaded), saved(trie));
  EXPECT_FALSE(SaveTrie(&trie, tmp.file("no/such/folder/t.dat")));
}

TEST_F(TrieFiles, MergeRefusesFilesItCannotHoldAndChangesNothing) {
  std::string deep;
  for (int i = 0; i <= Trie::MAX_NAME_LENGTH + 1; ++i) deep += NameFile().count(1).key('A').str();
  // Node A announces one index more than allowed, and the file really holds them, four zero bytes
  // apiece, followed by the root's total. So the refusal is due to the count and not to missing
  // bytes.
  std::string overLimit = NameFile().count(1).key('A').count(0).count(1).count(Trie::MAX_NAME_FILE_INDEXES + 1).str();
  overLimit.append(static_cast<size_t>(Trie::MAX_NAME_FILE_INDEXES + 1) * 4, '\0');
  overLimit += NameFile().count(1).count(0).str();
  struct Case {
    const char* what;
    std::string bytes;
  };
  // Z does not occur in abcTrie(), so a merge that gave up halfway would show in the saved bytes
  // compared below.
  const Case cases[] = {
      {"a node over the index limit", overLimit},
      {"indexes beyond the file", NameFile().count(1).key('Z').count(0).count(1).count(3).count(9).str()},
      {"a second child missing", NameFile().count(2).key('Z').leaf(1, {9}).str()},
      {"more children than byte values", NameFile().count(300).str()},
      {"nesting deeper than the longest name", deep},
      {"empty file", ""},
  };
  for (const Case& c : cases) {
    const std::string path = tmp.write("bad.dat", c.bytes);
    Trie trie = abcTrie();
    DiagnosticsCapture capture;
    EXPECT_FALSE(trie.mergeLoad(path, nullptr)) << c.what;
    EXPECT_EQ(saved(trie), saved(abcTrie())) << c.what;
    EXPECT_NE(capture.take().find("Name file refused"), std::string::npos) << c.what;
  }

  // Exactly at the limit the node is merged.
  std::string atLimit = NameFile().count(1).key('A').count(0).count(1).count(Trie::MAX_NAME_FILE_INDEXES).str();
  atLimit.append(static_cast<size_t>(Trie::MAX_NAME_FILE_INDEXES) * 4, '\0');
  atLimit += NameFile().count(1).count(0).str();
  Trie trie;
  ASSERT_TRUE(trie.mergeLoad(tmp.write("limit.dat", atLimit), nullptr));
  // Limit 0 is below the stored total of 1, so A's own list is returned, and that list is not cut
  // to the limit.
  EXPECT_EQ(trie.getMatching("A", 0).size(), static_cast<size_t>(Trie::MAX_NAME_FILE_INDEXES));
}

TEST_F(TrieFiles, FilesLargerThanTheWindowMergeWhole) {
  Trie source;
  // The factor varies the digits so that the names branch widely. The largest product, 59999 *
  // 7919 = 475132081, still fits an int.
  for (int i = 0; i < 60000; ++i) source.insert("N" + std::to_string(i * 7919), i);
  const std::string path = tmp.file("big.dat");
  ASSERT_TRUE(SaveTrie(&source, path));
  // Guards the premise of the test: a much smaller file might fit into the window and need no
  // refill.
  ASSERT_GT(TempDir::read(path).size(), 1000000u);
  Trie merged;
  ASSERT_TRUE(merged.mergeLoad(path, nullptr));
  EXPECT_EQ(saved(merged), saved(source));
}

TEST_F(TrieFiles, PartialFileWindow) {
  std::string bytes;
  // The period 251 shares no factor with the window size of 100, so a refill from a wrong offset
  // is likely to show as wrong bytes.
  for (int i = 0; i < 2500; ++i) bytes += static_cast<char>(i % 251);
  const std::string path = tmp.write("window.dat", bytes);

  PartialFile small(tmp.write("small.dat", "abc"), 16, 4);
  ASSERT_TRUE(small.good());
  EXPECT_EQ(small.getUnreadCount(), 3u);
  char three[3];
  ASSERT_TRUE(small.read(three, 3));
  EXPECT_TRUE(small.finished());
  // At the end of the file update() has nothing to add, so the next read fails.
  small.update();
  EXPECT_FALSE(small.read(three, 1));

  PartialFile file(path, 100, 30);
  std::string taken;
  while (!file.finished()) {
    file.update();
    const unsigned long offset = file.getOffsetInFile();
    // After update() more than the margin of 30 bytes is unread, or whatever the file still has.
    // Reads of at most 17 bytes stay within that.
    ASSERT_GE(file.getUnreadCount(), std::min<unsigned long>(31, bytes.size() - offset));
    char chunk[17];
    const unsigned int size = std::min(17u, file.getUnreadCount());
    ASSERT_TRUE(file.read(chunk, size));
    taken.append(chunk, size);
  }
  EXPECT_EQ(taken, bytes);
  EXPECT_FALSE(PartialFile(tmp.file("missing"), 10, 2).good());
}

namespace {

using Names = std::vector<std::pair<std::string, int>>;

// Order matters: a repeated name appends its index to the list, so EDDF in FIRST ends up with {1,
// 5}.
void insertAll(Trie& trie, const Names& names) {
  for (const auto& name : names) trie.insert(name.first, name.second);
}

// Names sharing prefixes, so that the second set lands inside the first set's child lists and
// index lists.
const Names FIRST = {{"EDDF", 1}, {"EDDM", 2}, {"EDDS", 3}, {"LSZH", 4}, {"EDDF", 5}};
const Names SECOND = {{"EDDH", 6}, {"EDDF", 7}, {"EDDA", 8}, {"ED", 9}, {"LSGG", 10}, {"EDDM", 11}, {"K", 12}};

}  // namespace

TEST(Trie, InsertingIntoALoadedTrieMatchesInsertingEverything) {
  Trie all;
  insertAll(all, FIRST);
  insertAll(all, SECOND);
  Trie first;
  insertAll(first, FIRST);
  std::istringstream in(saved(first));
  Trie loaded;
  ASSERT_TRUE(loaded.Load(in));
  insertAll(loaded, SECOND);
  EXPECT_EQ(saved(loaded), saved(all));
  // EDDF has total 3, so limit 1 selects its own list, which comes whole: 1 and 5 from the loaded
  // bytes, 7 inserted afterwards.
  EXPECT_EQ(loaded.getMatching("EDDF", 1), (std::list<int>{1, 5, 7}));
}

TEST(Trie, AFailedLoadLeavesTheTrieEmpty) {
  Trie trie = abcTrie();
  // Both the former names and the nodes read before the cut have to go.
  std::istringstream in(saved(abcTrie()).substr(0, 30));
  EXPECT_FALSE(trie.Load(in));
  EXPECT_EQ(saved(trie), saved(Trie()));
}

TEST_F(TrieFiles, MergingIntoAFilledTrieFilesAfterWhatItHolds) {
  Trie file;
  insertAll(file, SECOND);
  const std::string path = tmp.file("Names.dat");
  ASSERT_TRUE(SaveTrie(&file, path));
  Trie trie;
  insertAll(trie, FIRST);
  // The file holds SECOND in key order, not in insertion order. The results still agree, because
  // the order of indexes matters just within a node, and there the file's come last: EDDF becomes
  // {1, 5, 7}.
  ASSERT_TRUE(trie.mergeLoad(path, nullptr));
  Trie all;
  insertAll(all, FIRST);
  insertAll(all, SECOND);
  EXPECT_EQ(saved(trie), saved(all));
}

TEST_F(TrieFiles, ChildrenOutOfOrderOrRepeatedAreMergedInKeyOrder) {
  // The two children with key B are joined: totals 1 + 2 = 3, indexes 1 and 4 in file order.
  // Totals are taken as stored, so the 2 over a single index is not recounted.
  const std::string bytes = NameFile()
                                .count(4)
                                .key('B').leaf(1, {1})
                                .key('A').leaf(1, {2})
                                .key('\xC3').leaf(1, {3})
                                .key('B').leaf(2, {4})
                                .count(5).count(0)
                                .str();
  Trie trie;
  ASSERT_TRUE(trie.mergeLoad(tmp.write("unordered.dat", bytes), nullptr));
  const std::string expected = NameFile()
                                   .count(3)
                                   .key('\xC3').leaf(1, {3})
                                   .key('A').leaf(1, {2})
                                   .key('B').leaf(3, {1, 4})
                                   .count(5).count(0)
                                   .str();
  EXPECT_EQ(saved(trie), expected);
}

namespace {

// Every prefix of every name, and each name with a byte more.
std::vector<std::string> queriesOf(const Names& names) {
  std::vector<std::string> queries = {""};
  for (const auto& name : names) {
    for (size_t length = 1; length <= name.first.size(); ++length) queries.push_back(name.first.substr(0, length));
    // Runs past the end of the name, as EDDFQ does for EDDF.
    queries.push_back(name.first + "Q");
  }
  return queries;
}

void expectSameAnswers(const Trie& tried, const Trie& expected, const std::vector<std::string>& queries,
                       const std::string& what) {
  EXPECT_EQ(saved(tried), saved(expected)) << what;
  EXPECT_EQ(tried.createIdentifierList(">"), expected.createIdentifierList(">")) << what;
  EXPECT_EQ(tried.getAllElements(), expected.getAllElements()) << what;
  for (const std::string& query : queries) {
    EXPECT_EQ(tried.isElement(query), expected.isElement(query)) << what << " " << query;
    // Limit 0 asks for a node's own list wherever the total is above zero; 100 exceeds the totals
    // of the cases below and asks for whole subtrees.
    for (const int limit : {0, 1, 2, 100}) {
      EXPECT_EQ(tried.getMatching(query, limit), expected.getMatching(query, limit)) << what << " " << query << "/" << limit;
    }
  }
}

}  // namespace

// A loaded trie keeps the unshared ends of names as tails; whatever is inserted, removed or merged
// afterwards, it answers and saves as the trie that got every name inserted.
TEST(Trie, NameEndsKeptAsTailsChangeNoAnswer) {
  struct Case {
    const char* what;
    Names loaded;
    Names insertedAfter;
  };
  // EGL ends inside EGLL, EGLM parts from it at the last byte, KJFK repeats a name and KJFKZZ goes
  // beyond it. In the third case a name stops in the middle of a two-byte character, which is
  // allowed because names are plain bytes.
  const Case cases[] = {
      {"names extended, cut inside a tail, parted inside a tail and repeated",
       {{"EDDF", 1}, {"EDDFX", 2}, {"EGLL", 3}, {"KJFK", 4}},
       {{"EDDFXY", 5}, {"EGL", 6}, {"EGLM", 7}, {"KJFK", 8}, {"E", 9}, {"KJFKZZ", 10}}},
      {"long names sharing a start",
       {{"FRANKFURT MAIN", 1}, {"FRANKFURT HAHN", 2}, {"ZURICH", 3}},
       {{"FRANKFURT", 4}, {"ZURICHBERG", 5}, {"ZUR", 6}, {"FRANKFURT MAIN", 7}}},
      {"bytes above 0x7F", {{"A\xC3\x84X", 1}, {"B\xC3\x84", 2}}, {{"A\xC3", 3}, {"B\xC3\x85", 4}, {"A", 5}}},
      {"a single name", {{"ONLY", 1}}, {{"ONLYX", 2}, {"ON", 3}}},
  };
  for (const Case& c : cases) {
    Trie all;
    insertAll(all, c.loaded);
    insertAll(all, c.insertedAfter);
    Names every = c.loaded;
    every.insert(every.end(), c.insertedAfter.begin(), c.insertedAfter.end());
    const std::vector<std::string> queries = queriesOf(every);

    Trie first;
    insertAll(first, c.loaded);
    std::istringstream in(saved(first));
    Trie loaded;
    ASSERT_TRUE(loaded.Load(in)) << c.what;
    expectSameAnswers(loaded, first, queries, std::string(c.what) + " (as loaded)");
    insertAll(loaded, c.insertedAfter);
    expectSameAnswers(loaded, all, queries, c.what);

    // A name file merged into a loaded trie: both bring tails, which may overlap.
    std::istringstream firstIn(saved(first));
    Trie merged;
    ASSERT_TRUE(merged.Load(firstIn)) << c.what;
    Trie second;
    insertAll(second, c.insertedAfter);
    const std::string secondBytes = saved(second);
    const auto size = static_cast<unsigned int>(secondBytes.size());
    // The stream is handed over with its pointer; window and margin both span the whole content.
    PartialFile file(std::make_unique<std::istringstream>(secondBytes), size, size);
    ASSERT_TRUE(merged.mergeLoad(file, nullptr)) << c.what;
    expectSameAnswers(merged, all, queries, std::string(c.what) + " (merged)");

    // Indexes are distinct within a case, so a step removes one entry from both tries. Totals
    // stay, so limits go on selecting by the old counts.
    for (const auto& name : every) {
      loaded.removeElement(name.second);
      all.removeElement(name.second);
      expectSameAnswers(loaded, all, queries, std::string(c.what) + " after removing " + name.first);
    }
  }
}

// Totals come from the file: a chain whose nodes count otherwise than the node it ends in (as after
// a removal, which leaves totals as they were) is no tail, so it is saved as it was read.
TEST(Trie, ChainsWithTheirOwnTotalsStayNodes) {
  Trie source;
  source.insert("ABCD", 1);
  source.insert("ABCE", 2);
  source.insert("ABCEF", 3);
  // After the removals index 1 alone is left, but A, B and C still count three names. Limit 2 is
  // therefore too small for the subtree of ABC and gives its own empty list, while limit 3 finds
  // 1.
  source.removeElement(2);
  source.removeElement(3);
  const std::string bytes = saved(source);
  std::istringstream in(bytes);
  Trie loaded;
  ASSERT_TRUE(loaded.Load(in));
  EXPECT_EQ(saved(loaded), bytes);
  EXPECT_EQ(loaded.getMatching("ABC", 2), std::list<int>{});
  EXPECT_EQ(loaded.getMatching("ABC", 3), std::list<int>{1});
  EXPECT_EQ(loaded.getMatching("AB", 3), std::list<int>{1});
}
