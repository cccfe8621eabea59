/*
 * Checks how panels are kept in an ini layout, where the sections P0, P1 and so on each hold one
 * panel and the nameless section holds PanelCount. Many tests build a layout with layoutOf, change
 * it through one of the functions and compare the result of sectionsOf. Two rules run through
 * them: panel numbers stay without gaps after a change, and portrait and landscape pages are
 * numbered independently of each other.
 */
#include "DiagnosticsCapture.h"
#include "IPanelFactory.h"
#include "IniFile.h"
#include "panelLayoutPages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One stored panel: its orientation and page; its section is named by its label.
struct Stored {
  bool portrait;
  int page;
  std::string label;
};

// Values are stored unchecked, so tests can ask for negative pages or leave page numbers out.
// PanelCount matches the sections until a test alters it.
IniFile layoutOf(const std::vector<Stored>& panels) {
  IniFile ini;
  ini.set("", "PanelCount", std::to_string(panels.size()));
  ini.set("", "skinMode", "Dark");
  for (size_t i = 0; i < panels.size(); ++i) {
    const std::string s = panelSection(static_cast<int>(i));
    ini.set(s, "Portrait", panels[i].portrait ? "1" : "0");
    ini.set(s, "Page", std::to_string(panels[i].page));
    ini.set(s, "Label", panels[i].label);
  }
  return ini;
}

// "label@page" of every section in order, after checking that they are P0 ... P<PanelCount-1>.
std::vector<std::string> sectionsOf(const IniFile& ini) {
  const int count = storedPanelCount(ini);
  std::vector<std::string> found;
  for (int i = 0; i < count; ++i) {
    const std::string s = panelSection(i);
    EXPECT_TRUE(ini.isSectionAvailable(s)) << s;
    found.push_back(ini.get(s, "Label") + "@" + ini.get(s, "Page"));
  }
  // A section just past the count would mean that panels were moved down without removing the last
  // one.
  EXPECT_FALSE(ini.isSectionAvailable(panelSection(count)));
  return found;
}

using Labels = std::vector<std::string>;

// A factory whose set-up writes a key of its own and answers as told.
class SetupFactory : public IPanelFactory {
 public:
  explicit SetupFactory(bool confirms) : confirms(confirms) {}
  void loadSetupFromIni(IniFile*, std::string) override {}
  bool setup(IniFile* ini, std::string section) override {
    // The key is written before the answer is known, so a cancelled set-up has already changed the
    // layout it was handed. Adding a panel must keep that change away from the real layout.
    ini->set(section, "SensorCount", "0");
    return confirms;
  }
  IPanel* Create() override { return nullptr; }
  std::string getName() override { return "Compass"; }
  void renderPreview(irr::core::rect<int>) override {}
  bool confirms;
};

TEST(PanelLayoutPages, PagesAreCountedPerOrientation) {
  // Even a layout without any keys has one page, so a page to show is always there.
  EXPECT_EQ(countLayoutPages(IniFile(), false), 1);
  EXPECT_TRUE(layoutPagePanels(IniFile(), 0, false).empty());
  IniFile zero;
  zero.set("", "PanelCount", "0");
  EXPECT_EQ(countLayoutPages(zero, true), 1);

  // Landscape panels on pages 0 and 2 only: page 1 exists, empty.
  const IniFile ini = layoutOf({{false, 0, "a"}, {true, 5, "p"}, {false, 2, "b"}, {false, -3, "c"}, {false, 0, "d"}});
  // The count is the highest page in use plus one: landscape reaches page 2 and portrait page 5.
  // The panel on page -3 adds nothing and is not listed on page 0 either.
  EXPECT_EQ(countLayoutPages(ini, false), 3);
  EXPECT_EQ(countLayoutPages(ini, true), 6);
  EXPECT_EQ(layoutPagePanels(ini, 0, false), (std::vector<int>{0, 4}));
  EXPECT_TRUE(layoutPagePanels(ini, 1, false).empty());
  EXPECT_EQ(layoutPagePanels(ini, 5, true), std::vector<int>{1});
}

TEST(PanelLayoutPages, ReadingAPageNamesEachPanelFound) {
  // The capture has to be in place before the page is read, because it can only collect what is
  // written while it exists.
  DiagnosticsCapture diagnostics;
  layoutPagePanels(layoutOf({{false, 1, "a"}, {false, 0, "b"}}), 1, false);
  EXPECT_EQ(diagnostics.take(), "sec: P0 Page: 1 Portrait: 0\n");
}

// The editor shows each panel where the running layout places it, whatever was stored.
TEST(PanelLayoutPages, RectanglesAreReadAsStoredAndPlacedOnThePage) {
  IniFile ini = layoutOf({{false, 0, "a"}, {false, 0, "b"}});
  ini.set("P1", "ViewPortSX", "0.25");
  ini.set("P1", "ViewPortSY", "-0.5");
  ini.set("P1", "ViewPortTX", "1.5");
  ini.set("P1", "ViewPortTY", "0.75");
  EXPECT_EQ(storedLayoutRect(ini, 1), LayoutRect(0.25, -0.5, 1.5, 0.75));
  EXPECT_EQ(storedLayoutRect(ini, 0), LayoutRect(0, 0, 0, 0));
  // The result follows the order of the indices given, so P1 comes first. It is 1.25 wide and 1.25
  // high, more than the page, and is cut to the full page; P0 has no stored rectangle, reads as
  // zeros and gets the smallest size.
  const std::vector<LayoutRect> rects = layoutRectangles(ini, {1, 0});
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_EQ(rects[0], LayoutRect(0, 0, 1, 1));
  EXPECT_EQ(rects[1], LayoutRect(0, 0, 0.01, 0.01));
}

TEST(PanelLayoutPages, ClosingAPageGapRenumbersOnlyThatOrientation) {
  // Landscape page 1 is empty; a portrait panel also uses page number 1.
  IniFile ini = layoutOf({{false, 0, "a"}, {true, 1, "p"}, {false, 2, "b"}, {true, 2, "q"}, {false, 3, "c"}});
  // Landscape panels above page 1 move down by one, b from 2 to 1 and c from 3 to 2, while
  // portrait p and q keep their pages.
  EXPECT_TRUE(closeLayoutPage(ini, 1, false));
  EXPECT_EQ(sectionsOf(ini), (Labels{"a@0", "p@1", "b@1", "q@2", "c@2"}));
  // A page that still holds a panel of the orientation stays, and nothing changes.
  EXPECT_FALSE(closeLayoutPage(ini, 1, false));
  EXPECT_EQ(sectionsOf(ini), (Labels{"a@0", "p@1", "b@1", "q@2", "c@2"}));
  // Nothing stored: nothing to close.
  IniFile empty;
  // Closing reports success here but must not write a section into a layout that had none.
  EXPECT_TRUE(closeLayoutPage(empty, 0, true));
  EXPECT_TRUE(empty.getSections().empty());
}

TEST(PanelLayoutPages, AddingAPanelNeedsTheFactorysSetupConfirmed) {
  IniFile ini = layoutOf({{false, 0, "a"}});
  SetupFactory cancelled(false);
  // The whole text is compared, so a leftover key, section or raised count would show up wherever
  // it is.
  const std::string before = ini.toString();
  EXPECT_FALSE(addLayoutPanel(ini, cancelled, 2, 1, false));
  EXPECT_EQ(ini.toString(), before);

  SetupFactory confirmed(true);
  // The arguments after the factory are its index, the page and the orientation. The new panel
  // takes the old count as its number, hence P1, and starts in the upper-left quarter of the page.
  ASSERT_TRUE(addLayoutPanel(ini, confirmed, 2, 1, true));
  EXPECT_EQ(storedPanelCount(ini), 2);
  EXPECT_EQ(ini.getSection("P1"), (IniFile::Section{{"FactoryIndex", "2"},
                                                     {"FactoryName", "Compass"},
                                                     {"Page", "1"},
                                                     {"Portrait", "1"},
                                                     {"SensorCount", "0"},
                                                     {"ViewPortSX", "0.0"},
                                                     {"ViewPortSY", "0.0"},
                                                     {"ViewPortTX", "0.5"},
                                                     {"ViewPortTY", "0.5"}}));
}

TEST(PanelLayoutPages, ASectionLeftBeyondTheCountIsNoPartOfAnAddedPanel) {
  IniFile ini = layoutOf({{false, 0, "a"}});
  // With a count of 1 this section is no panel, yet P1 is the number the next panel gets. Without
  // emptying it first, the new panel would inherit the old keys.
  ini.set("P1", "Label", "stale");
  SetupFactory confirmed(true);
  ASSERT_TRUE(addLayoutPanel(ini, confirmed, 0, 0, false));
  EXPECT_FALSE(ini.isAvailable("P1", "Label"));
}

TEST(PanelLayoutPages, CopiesRemovalsAndRaisesKeepTheNumberingDense) {
  IniFile ini = layoutOf({{false, 0, "a"}, {false, 0, "b"}, {false, 1, "c"}, {false, 0, "d"}, {false, 0, "e"}});
  // Raising puts d behind e in section order. The second call names the panel that is already last
  // and changes nothing.
  raiseLayoutPanel(ini, 3);
  EXPECT_EQ(sectionsOf(ini), (Labels{"a@0", "b@0", "c@1", "e@0", "d@0"}));
  raiseLayoutPanel(ini, 4);
  EXPECT_EQ(sectionsOf(ini), (Labels{"a@0", "b@0", "c@1", "e@0", "d@0"}));

  // The copy goes to the end, and its new number is returned.
  EXPECT_EQ(copyLayoutPanel(ini, 1), 5);
  EXPECT_EQ(sectionsOf(ini), (Labels{"a@0", "b@0", "c@1", "e@0", "d@0", "b@0"}));

  // Panels after the removed one move down by one number, so numbers noted before a removal no
  // longer fit.
  removeLayoutPanel(ini, 0);
  EXPECT_EQ(sectionsOf(ini), (Labels{"b@0", "c@1", "e@0", "d@0", "b@0"}));
  removeLayoutPanel(ini, 4);
  EXPECT_EQ(sectionsOf(ini), (Labels{"b@0", "c@1", "e@0", "d@0"}));

  IniFile one = layoutOf({{false, 0, "a"}});
  removeLayoutPanel(one, 0);
  EXPECT_EQ(storedPanelCount(one), 0);
  EXPECT_EQ(countLayoutPages(one, false), 1);
}

TEST(PanelLayoutPages, DeletingAPageRenumbersItsOrientationAndClosesEveryGap) {
  DiagnosticsCapture diagnostics;
  // Three landscape pages and portrait panels on pages 0 and 1.
  IniFile ini =
      layoutOf({{false, 0, "a"}, {true, 0, "p"}, {false, 1, "b"}, {false, 0, "c"}, {true, 1, "q"}, {false, 2, "d"}});
  // The result is the number of section numbers freed: six before, four left, so 2. Landscape
  // pages 1 and 2 become 0 and 1, and the portrait panels keep theirs.
  EXPECT_EQ(removeLayoutPage(ini, layoutPagePanels(ini, 0, false), 0, false), 2);
  EXPECT_EQ(sectionsOf(ini), (Labels{"p@0", "b@0", "q@1", "d@1"}));
  EXPECT_NE(diagnostics.take().find("holeCount: 2\n"), std::string::npos);

  // A gap in the numbering from before is closed too.
  IniFile gap = layoutOf({{false, 0, "a"}, {false, 1, "b"}, {false, 2, "c"}, {false, 1, "d"}});
  gap.removeSection("P1");
  // The 2 here is made up of the missing P1 and the removed P3. Panel c moves from page 2 to page
  // 1 as well as to section P1.
  EXPECT_EQ(removeLayoutPage(gap, {3}, 1, false), 2);
  EXPECT_EQ(sectionsOf(gap), (Labels{"a@0", "c@1"}));
}

TEST(PanelLayoutPages, ADamagedCountOrNumberingCostsNothingAndAMissingSectionIsNoPanel) {
  // A count far beyond the sections there, a gap, a section above the count and names that only
  // look like panel sections.
  IniFile ini = layoutOf({{false, 0, "a"}, {false, 0, "b"}, {false, 1, "c"}});
  // Counting up to this number would take far too long, so panels have to be found from the
  // sections that exist. P01 and P+2 could be read as the numbers 1 and 2, but panelSection never
  // builds such names.
  ini.set("", "PanelCount", "2000000000");
  ini.removeSection("P1");
  ini.set("P01", "Label", "zero one");
  ini.set("P+2", "Label", "plus two");
  ini.set("P99999999999", "Label", "too high");
  EXPECT_EQ(storedSections(ini), (std::vector<int>{0, 2}));
  EXPECT_EQ(layoutPagePanels(ini, 0, false), std::vector<int>{0});
  EXPECT_EQ(countLayoutPages(ini, false), 2);
  // Of 2000000000 promised panels one is left, so 1999999999 numbers are freed.
  EXPECT_EQ(removeLayoutPage(ini, {0}, 0, false), 1999999999);
  EXPECT_EQ(sectionsOf(ini), Labels{"c@0"});

  IniFile negative = layoutOf({{false, 0, "a"}});
  // With a negative count even the existing P0 is no panel. Adding treats the count as zero, so
  // the new panel takes P0 and the count becomes 1.
  negative.set("", "PanelCount", "-4");
  EXPECT_TRUE(storedSections(negative).empty());
  SetupFactory confirmed(true);
  ASSERT_TRUE(addLayoutPanel(negative, confirmed, 0, 0, false));
  EXPECT_EQ(storedPanelCount(negative), 1);

  // The highest page number has no page after it; at the highest count no panel can be added.
  IniFile highest = layoutOf({{false, 0, "a"}});
  // Adding one to this page number would overflow an int, so the panel does not take part in the
  // page count.
  highest.set("P0", "Page", "2147483647");
  EXPECT_EQ(countLayoutPages(highest, false), 1);
  highest.set("", "PanelCount", "2147483647");
  // There is no number left for another panel; adding answers false, copying answers -1, and the
  // stored count stays as it is.
  EXPECT_FALSE(addLayoutPanel(highest, confirmed, 0, 0, false));
  EXPECT_EQ(copyLayoutPanel(highest, 0), -1);
  EXPECT_EQ(highest.get("", "PanelCount"), "2147483647");
}

TEST(PanelLayoutPages, RectanglesAreStoredWithSixSignificantDigits) {
  IniFile ini = layoutOf({{false, 0, "a"}});
  // One third comes back as 0.333333, so a rectangle read again need not equal the one that was
  // stored.
  storeLayoutRect(ini, 0, LayoutRect(1.0 / 3, 0, 0.5, 1));
  EXPECT_EQ(ini.get("P0", "ViewPortSX"), "0.333333");
  EXPECT_EQ(ini.get("P0", "ViewPortSY"), "0");
  EXPECT_EQ(ini.get("P0", "ViewPortTX"), "0.5");
  EXPECT_EQ(ini.get("P0", "ViewPortTY"), "1");
}

}  // namespace
