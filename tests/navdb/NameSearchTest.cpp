#include "DiagnosticsCapture.h"
#include "IIndexCorrectionCallback.h"
#include "NameSearch.h"
#include "TempDir.h"
#include "Trie.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <list>
#include <string>
#include <unordered_map>

namespace {

struct OffsetCallback : IIndexCorrectionCallback {
  void OnIndexCorrect(int& corrected, int index) override { corrected = index + 1000; }
  IChartElement* getChartElementWhileLoading(int) override { return nullptr; }
};

// A name file in the folder filing each name under its position in the list.
std::string writeNameFile(const TempDir& folder, const std::string& file, std::initializer_list<const char*> names) {
  Trie trie;
  int index = 0;
  for (const char* name : names) trie.insert(name, index++);
  const std::string path = folder.file(file);
  EXPECT_TRUE(SaveTrie(&trie, path));
  return path;
}

class NameSearchTest : public TempDirTest {
 protected:
  std::string nameFile(const std::string& file, std::initializer_list<const char*> names) const {
    return writeNameFile(tmp, file, names);
  }

  OffsetCallback callback;
  const std::unordered_map<std::string, std::string> codes{{"FRA", "EDDF"}, {"XXX", "NONE"}};
};

}  // namespace

// Names filed and removed before the first question come after the files and the IATA codes, in
// their own order, as if the trie had been built at once.
TEST_F(NameSearchTest, ChangesBeforeTheFirstQuestionFollowTheFilesAndTheCodes) {
  NameSearch search(&codes);
  search.addNameFile(nameFile("a.dat", {"EDDF", "EDDS"}), &callback);
  search.addNameFile(nameFile("b.dat", {"EDDF"}), nullptr);
  EXPECT_TRUE(search.insert("FRA", -1));
  EXPECT_TRUE(search.insert("GONE", -2));
  search.removeElement(-2);
  search.removeElement(-3);
  EXPECT_TRUE(search.insert("BACK", -3));
  search.removeElement(1001);
  EXPECT_FALSE(search.insert(std::string(Trie::MAX_NAME_LENGTH + 1, 'A'), -4));

  struct Case {
    std::string query;
    int limit;
    std::list<int> expected;
  };
  const Case cases[] = {
      // The code goes to the first element found under its identifier, before the custom name.
      {"FRA", 10, {1000, -1}},
      {"EDDF", 10, {1000, 0}},
      {"GONE", 10, {}},
      {"BACK", 10, {-3}},
      // EDDS was removed, but its name still counts towards the limit.
      {"EDDS", 10, {}},
      {"EDD", 2, {}},
      {"XXX", 10, {}},
      {std::string(Trie::MAX_NAME_LENGTH + 1, 'A'), 10, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(search.getMatching(c.query, c.limit), c.expected) << c.query;

  // Once made, the trie takes changes at once.
  EXPECT_TRUE(search.insert("LATE", 7));
  search.removeElement(-1);
  EXPECT_EQ(search.getMatching("LATE", 10), std::list<int>{7});
  EXPECT_EQ(search.getMatching("FRA", 10), std::list<int>{1000});
}

// Its indexes would no longer fit the records read at opening.
TEST_F(NameSearchTest, AFileChangedBeforeTheFirstQuestionIsLeftOut) {
  struct Case {
    const char* what;
    void (*change)(const TempDir& folder, const std::string& path);
    bool used;
  };
  const Case cases[] = {
      {"unchanged", [](const TempDir&, const std::string&) {}, true},
      {"rewritten", [](const TempDir& folder, const std::string&) { writeNameFile(folder, "b.dat", {"LSZH", "LSGG"}); },
       false},
      {"replaced", [](const TempDir& folder, const std::string& path) {
         std::rename(writeNameFile(folder, "new.dat", {"LSZH"}).c_str(), path.c_str());
       }, false},
      {"removed", [](const TempDir&, const std::string& path) { std::remove(path.c_str()); }, false},
  };
  for (const Case& c : cases) {
    NameSearch search(nullptr);
    search.addNameFile(nameFile("a.dat", {"EDDF"}), nullptr);
    const std::string path = nameFile("b.dat", {"LSZH"});
    search.addNameFile(path, &callback);
    c.change(tmp, path);
    DiagnosticsCapture capture;
    EXPECT_EQ(search.getMatching("LSZH", 10), c.used ? std::list<int>{1000} : std::list<int>{}) << c.what;
    EXPECT_EQ(search.getMatching("EDDF", 10), std::list<int>{0}) << c.what;
    const bool told = capture.take().find("Name file changed since the chart data were opened, not used: " + path) !=
                      std::string::npos;
    EXPECT_EQ(told, !c.used) << c.what;
  }
}

TEST_F(NameSearchTest, AMissingFileAddsNothingAndIsNotTold) {
  NameSearch search(nullptr);
  DiagnosticsCapture capture;
  search.addNameFile(tmp.file("missing.dat"), nullptr);
  nameFile("missing.dat", {"LATE"});
  EXPECT_EQ(search.getMatching("LATE", 10), std::list<int>{});
  EXPECT_EQ(capture.take(), "");
}
