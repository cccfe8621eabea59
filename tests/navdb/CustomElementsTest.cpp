/*
 * Checks the elements a user adds, which live in numbered ini files with the indices -1, -2, -3
 * and so on without a gap. A change has to reach four places together: the file, the element
 * cache, the name search and the area search, and the tests ask each of them after adding,
 * replacing and deleting. Refused or failed changes must leave all of them as they were. Files
 * that turn up while the chart is open must not be overwritten.
 */
#include "ChartHome.h"
#include "DiagnosticsCapture.h"
#include "PointRecordTesting.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <list>
#include <memory>
#include <string>

namespace {

// The chart is declared after the home and is therefore destroyed first, while the folder and the
// services still exist.
class CustomElementsTest : public ::testing::Test {
 protected:
  std::string file(int index) const { return home.path("customElements/e" + std::to_string(index) + ".ini"); }
  bool exists(int index) const { return access(file(index).c_str(), F_OK) == 0; }
  // Reads the file afresh, so it tells what was stored, not what the chart has in memory.
  std::string nameIn(int index) const { return IniFile(file(index)).get("", "name"); }

  // Three custom elements in three different leaves.
  void writeThree() {
    home.writeCustom(-1, markIni("ONE", 8.55, 47.45));
    home.writeCustom(-2, markIni("TWO", 9.55, 47.45));
    home.writeCustom(-3, markIni("THREE", 10.55, 47.45));
  }
  // All elements here lie on latitude 47.45 and a whole degree apart, so the longitude alone picks
  // one and its neighbours stay out of the result.
  std::list<int> near(double longitude) { return chart->findChartElementsInVicinity({longitude, 47.45}, 1, false, false); }

  ChartHome home;
  std::unique_ptr<ExtendedChart> chart;
};

}  // namespace

TEST_F(CustomElementsTest, LoadingStopsAtTheFirstMissingFile) {
  home.writeCustom(-2, markIni("TWO", 9.55, 47.45));
  chart = home.open();
  // Numbering starts at -1, so without e-1.ini the count is 0 and e-2.ini is not reached.
  EXPECT_EQ(chart->getCustomElementCount(), 0);
  EXPECT_EQ(chart->getChartElement(-1), nullptr);
  EXPECT_EQ(chart->getMatchingChartElements("TWO", 10), std::list<int>{});
}

TEST_F(CustomElementsTest, AnUnreadableFileDoesNotEndLoading) {
  writeThree();
  home.writeCustom(-2, "Type = mark\nname = TWO\n");
  DiagnosticsCapture capture;
  chart = home.open();
  EXPECT_NE(capture.take().find("Custom element file holds no element: " + file(-2)), std::string::npos);
  // The unreadable file still counts and keeps its index. Otherwise THREE would move to -2 and no
  // longer match its file e-3.ini.
  EXPECT_EQ(chart->getCustomElementCount(), 3);
  EXPECT_EQ(chart->getChartElement(-2), nullptr);
  EXPECT_EQ(nameOf(chart->getChartElement(-3)), "THREE");
  EXPECT_EQ(chart->getMatchingChartElements("THREE", 10), std::list<int>{-3});
  EXPECT_EQ(chart->getMatchingChartElements("ONE", 10), std::list<int>{-1});
  EXPECT_EQ(near(10.55), std::list<int>{-3});
}

TEST_F(CustomElementsTest, AddingFromAnIniForm) {
  writeThree();
  chart = home.open();
  IniFile four = iniOf(markIni("four", 11.55, 47.45));
  // With three elements present the next free index is -(3 + 1) = -4.
  EXPECT_EQ(chart->addCustomChartElementFromIni(&four), -4);
  EXPECT_EQ(chart->getCustomElementCount(), 4);
  EXPECT_EQ(nameIn(-4), "four");
  EXPECT_EQ(nameOf(chart->getChartElement(-4)), "four");
  // The name is stored as typed but is found under its upper case form.
  EXPECT_EQ(chart->getMatchingChartElements("FOUR", 10), std::list<int>{-4});
  EXPECT_EQ(near(11.55), std::list<int>{-4});

  // A "Type" that is no descriptor word (they are compared exactly) makes no element and no file.
  IniFile lower = iniOf("Type = mark\nname = X\n");
  DiagnosticsCapture capture;
  // 0 is no custom index, so it can stand for failure.
  EXPECT_EQ(chart->addCustomChartElementFromIni(&lower), 0);
  EXPECT_NE(capture.take().find("no element type is called \"mark\""), std::string::npos);
  EXPECT_FALSE(exists(-5));
  EXPECT_EQ(chart->getCustomElementCount(), 4);
  EXPECT_EQ(chart->addCustomChartElementFromIni(nullptr), 0);
}

TEST_F(CustomElementsTest, StoringAnIniFormUnderAnIndex) {
  writeThree();
  chart = home.open();
  IniFile form = iniOf(markIni("CHANGED", 12.55, 47.45));
  // Only an existing index or the next free one is accepted. With three elements that is -1 to -4;
  // -5 would leave a gap.
  EXPECT_FALSE(chart->setCustomChartElementFromIni(&form, -5));
  EXPECT_FALSE(chart->setCustomChartElementFromIni(&form, 0));
  EXPECT_FALSE(exists(-5));
  EXPECT_EQ(chart->getCustomElementCount(), 3);

  IniFile four = iniOf(markIni("FOUR", 11.55, 47.45));
  EXPECT_TRUE(chart->setCustomChartElementFromIni(&four, -4));
  EXPECT_EQ(chart->getCustomElementCount(), 4);

  // Fetching the element first brings the old one into the cache, so the name check below fails if
  // the replacement leaves a stale entry. The pointer is not used after the call, which may have
  // freed its object.
  IChartElement* before = chart->getChartElement(-2);
  ASSERT_NE(before, nullptr);
  EXPECT_TRUE(chart->setCustomChartElementFromIni(&form, -2));
  EXPECT_EQ(chart->getCustomElementCount(), 4);
  EXPECT_EQ(nameIn(-2), "CHANGED");
  EXPECT_EQ(nameOf(chart->getChartElement(-2)), "CHANGED");
  // The old name and the old position have to disappear from the searches, not just the new ones
  // be added.
  EXPECT_EQ(chart->getMatchingChartElements("TWO", 10), std::list<int>{});
  EXPECT_EQ(chart->getMatchingChartElements("CHANGED", 10), std::list<int>{-2});
  EXPECT_EQ(near(9.55), std::list<int>{});
  EXPECT_EQ(near(12.55), std::list<int>{-2});

  // A form that makes no element changes nothing of an existing one.
  IniFile broken = iniOf("Type = NOTHING\n");
  // The form is checked before anything is written, so e-2.ini keeps its content.
  EXPECT_FALSE(chart->setCustomChartElementFromIni(&broken, -2));
  EXPECT_EQ(nameIn(-2), "CHANGED");
}

TEST_F(CustomElementsTest, DeletingMovesTheLastIntoTheGap) {
  writeThree();
  chart = home.open();
  EXPECT_FALSE(chart->deleteCustomChartElement(-4));
  EXPECT_FALSE(chart->deleteCustomChartElement(0));
  EXPECT_EQ(chart->getCustomElementCount(), 3);

  // THREE moves from -3 to -2 and e-3.ini goes away, which keeps the indices without a gap. An
  // index held from before the call may name another element afterwards.
  EXPECT_TRUE(chart->deleteCustomChartElement(-2));
  EXPECT_EQ(chart->getCustomElementCount(), 2);
  EXPECT_FALSE(exists(-3));
  EXPECT_EQ(nameIn(-2), "THREE");
  // The moved element is found under its new index at once.
  EXPECT_EQ(nameOf(chart->getChartElement(-2)), "THREE");
  EXPECT_EQ(chart->getChartElement(-3), nullptr);
  EXPECT_EQ(chart->getMatchingChartElements("THREE", 10), std::list<int>{-2});
  EXPECT_EQ(chart->getMatchingChartElements("TWO", 10), std::list<int>{});
  EXPECT_EQ(near(10.55), std::list<int>{-2});
  EXPECT_EQ(near(9.55), std::list<int>{});

  // This is now the last element, so there is nothing to move and its own file simply goes.
  EXPECT_TRUE(chart->deleteCustomChartElement(-2));
  EXPECT_EQ(chart->getCustomElementCount(), 1);
  EXPECT_FALSE(exists(-2));
  EXPECT_TRUE(exists(-1));
  EXPECT_EQ(near(10.55), std::list<int>{});
}

TEST_F(CustomElementsTest, AFailedDeleteChangesNothing) {
  // A folder in place of e-1.ini can be neither removed nor replaced by a file.
  mkdir(home.path("customElements").c_str(), 0755);
  mkdir(file(-1).c_str(), 0755);
  // A folder that is not empty cannot be removed by a plain remove, which makes the deletion fail.
  home.tmp.write("customElements/e-1.ini/keep", "");
  home.writeCustom(-2, markIni("TWO", 9.55, 47.45));
  chart = home.open();
  // The folder counts as the file of -1, so loading goes on to -2.
  ASSERT_EQ(chart->getCustomElementCount(), 2);
  DiagnosticsCapture capture;
  EXPECT_FALSE(chart->deleteCustomChartElement(-1));
  EXPECT_NE(capture.take().find("Could not delete custom element file: " + file(-1)), std::string::npos);
  EXPECT_EQ(chart->getCustomElementCount(), 2);
  // The last element must not have been moved or removed before the failure was noticed.
  EXPECT_TRUE(exists(-2));
  EXPECT_EQ(chart->getMatchingChartElements("TWO", 10), std::list<int>{-2});
  EXPECT_EQ(near(9.55), std::list<int>{-2});
}

TEST_F(CustomElementsTest, NewElementsNeverOverwriteAFile) {
  home.writeCustom(-1, markIni("ONE", 8.55, 47.45));
  home.writeCustom(-3, markIni("THREE", 10.55, 47.45));
  chart = home.open();
  // The gap at -2 ends loading, so e-3.ini lies on disk unknown to the chart.
  ASSERT_EQ(chart->getCustomElementCount(), 1);

  IniFile two = iniOf(markIni("TWO", 9.55, 47.45));
  EXPECT_EQ(chart->addCustomChartElementFromIni(&two), -2);
  // The file of -3 is taken in as it is, and the next element goes behind it.
  IniFile four = iniOf(markIni("FOUR", 11.55, 47.45));
  EXPECT_EQ(chart->addCustomChartElementFromIni(&four), -4);
  EXPECT_EQ(nameIn(-3), "THREE");
  EXPECT_EQ(nameOf(chart->getChartElement(-3)), "THREE");
  EXPECT_EQ(chart->getMatchingChartElements("THREE", 10), std::list<int>{-3});

  home.writeCustom(-5, markIni("FIVE", 12.55, 47.45));
  // After -4 the next index would be -5, but a file has appeared there in the meantime, so it is
  // taken in and the new element becomes -6.
  EXPECT_EQ(chart->addCustomChartElement(new SamplePointElement(mark("SIX", 13.55, 47.45))), -6);
  EXPECT_EQ(nameIn(-5), "FIVE");

  home.writeCustom(-7, markIni("SEVEN", 14.55, 47.45));
  IniFile other = iniOf(markIni("OTHER", 15.55, 47.45));
  // Index -7 is the next free one, yet its file exists. The call is refused, but the file is taken
  // in, which brings the count from 6 to 7.
  EXPECT_FALSE(chart->setCustomChartElementFromIni(&other, -7));
  EXPECT_EQ(nameIn(-7), "SEVEN");
  EXPECT_EQ(chart->getCustomElementCount(), 7);
}

TEST_F(CustomElementsTest, AnAddedObjectIsServedAsItIs) {
  chart = home.open();
  auto* element = new SamplePointElement(mark("PIN", 8.55, 47.45));
  // The chart takes the object over: the test does not delete it.
  EXPECT_EQ(chart->addCustomChartElement(element), -1);
  // The same pointer comes back, so the element was not built anew from its file, although the
  // file was written too.
  EXPECT_EQ(chart->getChartElement(-1), element);
  EXPECT_EQ(IniFile(file(-1)).get("", "Type"), "MARK");
  EXPECT_EQ(nameIn(-1), "PIN");
  EXPECT_EQ(near(8.55), std::list<int>{-1});
  EXPECT_EQ(chart->addCustomChartElement(nullptr), 0);
  EXPECT_EQ(chart->getCustomElementCount(), 1);
}

TEST_F(CustomElementsTest, TheCacheServesCustomElements) {
  writeThree();
  chart = home.open();
  const unsigned int misses = chart->getElementCacheMissCount();
  EXPECT_EQ(chart->getChartElement(-5), nullptr);
  EXPECT_EQ(chart->getChartElement(-5), nullptr);
  // Index -5 lies beyond the three elements. Nothing is cached for it, so both requests count as
  // misses.
  EXPECT_EQ(chart->getElementCacheMissCount(), misses + 2);

  // Empties the cache so that the next request depends on the file, which is taken away first and
  // put back later.
  chart->deleteCache();
  const std::string two = TempDir::read(file(-2));
  std::remove(file(-2).c_str());
  EXPECT_EQ(chart->getChartElement(-2), nullptr);
  // The null is cached, so the next request is no miss, but it reads the file again.
  home.writeCustom(-2, two);
  const unsigned int before = chart->getElementCacheMissCount();
  EXPECT_EQ(nameOf(chart->getChartElement(-2)), "TWO");
  EXPECT_EQ(chart->getElementCacheMissCount(), before);
}
