/*
 * Reads and edits the panel layout directly in the ini store, with no copy of it held between
 * calls. Most operations start from storedSections, which lists the existing section numbers below
 * PanelCount, and then read or rewrite those sections. Because PanelCount bounds that list, a
 * removal changes the count last; otherwise the highest sections would drop out before they were
 * moved. Page numbers and section numbers are independent: the first are closed up per
 * orientation, the second across both.
 */
#include "panelLayoutPages.h"

#include "IPanelFactory.h"
#include "IniFile.h"
#include "diagnostics.h"
#include "iniCountedSections.h"
#include "iniSection.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int largest = std::numeric_limits<int>::max();

int intKey(const IniFile& ini, const std::string& section, const std::string& key) {
  return getFromIniSection(ini, section, key, 0);
}

double fractionKey(const IniFile& ini, const std::string& section, const std::string& key) {
  return getFromIniSection(ini, section, key, 0.0);
}

bool isPortrait(const IniFile& ini, const std::string& section) { return intKey(ini, section, "Portrait") != 0; }

int pageOf(const IniFile& ini, const std::string& section) { return intKey(ini, section, "Page"); }

void setCount(IniFile& ini, int count) { ini.set("", "PanelCount", std::to_string(count)); }

// The sections after the one given move down by one, so that its place is taken.
void closeUp(IniFile& ini, int section) {
  // The list is complete before the first move, so moving sections does not disturb the loop.
  // Ascending order frees each place before the next section needs it: with P1 gone, P2 goes to
  // P1, then P3 to P2.
  for (const int m : storedSections(ini)) {
    if (m > section) ini.moveSection(panelSection(m), panelSection(m - 1));
  }
}

}  // namespace

std::string panelSection(int section) { return "P" + std::to_string(section); }

int storedPanelCount(const IniFile& ini) { return std::max(0, intKey(ini, "", "PanelCount")); }

// Only the sections that are there: a count that promises more costs nothing, and a missing
// section is no panel.
std::vector<int> storedSections(const IniFile& ini) {
  const int count = storedPanelCount(ini);
  std::vector<int> sections;
  for (const auto& entry : ini.getSections()) {
    const int number = countedSectionNumber(entry.first, 'P');
    if (number >= 0 && number < count) sections.push_back(number);
  }
  // closeUp and removeLayoutPage rely on numeric order to move sections only into places already
  // free.
  std::sort(sections.begin(), sections.end());
  return sections;
}

int countLayoutPages(const IniFile& ini, bool portrait) {
  int count = 1;
  for (const int i : storedSections(ini)) {
    const std::string s = panelSection(i);
    const int page = pageOf(ini, s);
    // The highest page number has no page after it to count.
    if (page >= count && page < largest && isPortrait(ini, s) == portrait) count = page + 1;
  }
  return count;
}

std::vector<int> layoutPagePanels(const IniFile& ini, int page, bool portrait) {
  std::vector<int> sections;
  for (const int i : storedSections(ini)) {
    const std::string s = panelSection(i);
    if (pageOf(ini, s) != page || isPortrait(ini, s) != portrait) continue;
    diag("sec: %s Page: %s Portrait: %s\n", s.c_str(), ini.get(s, "Page").c_str(), ini.get(s, "Portrait").c_str());
    sections.push_back(i);
  }
  return sections;
}

LayoutRect storedLayoutRect(const IniFile& ini, int section) {
  // The values are returned as they stand, possibly off the page; placedLayoutRect is the form to
  // draw with.
  const std::string s = panelSection(section);
  return {fractionKey(ini, s, "ViewPortSX"), fractionKey(ini, s, "ViewPortSY"), fractionKey(ini, s, "ViewPortTX"),
          fractionKey(ini, s, "ViewPortTY")};
}

LayoutRect placedLayoutRect(const IniFile& ini, int section) {
  LayoutRect r = storedLayoutRect(ini, section);
  sanitizeLayoutRect(r);
  return r;
}

std::vector<LayoutRect> layoutRectangles(const IniFile& ini, const std::vector<int>& sections) {
  std::vector<LayoutRect> rects;
  for (const int i : sections) rects.push_back(placedLayoutRect(ini, i));
  return rects;
}

// Pages are counted per orientation, so only panels of the page's own orientation keep it open
// and only they move down.
bool closeLayoutPage(IniFile& ini, int page, bool portrait) {
  const std::vector<int> sections = storedSections(ini);
  for (const int i : sections) {
    const std::string s = panelSection(i);
    // Every panel is checked before anything is written, so a refusal leaves the store untouched.
    if (isPortrait(ini, s) == portrait && pageOf(ini, s) == page) return false;
  }
  for (const int j : sections) {
    const std::string s = panelSection(j);
    const int later = pageOf(ini, s);
    // With page 1 empty, panels on pages 2 and 3 go to 1 and 2.
    if (isPortrait(ini, s) == portrait && later > page) ini.set(s, "Page", std::to_string(later - 1));
  }
  return true;
}

bool addLayoutPanel(IniFile& ini, IPanelFactory& factory, int factoryIndex, int page, bool portrait) {
  const int count = storedPanelCount(ini);
  // One more would overflow the int count.
  if (count == largest) return false;
  const std::string s = panelSection(count);
  // What the set-up writes belongs to the new panel only: a cancelled one leaves nothing behind
  // that a later panel in this place would inherit.
  ini.removeSection(s);
  if (!factory.setup(&ini, s)) {
    ini.removeSection(s);
    return false;
  }
  // Written after the set-up, so these values win over whatever it stored under the same keys.
  ini.set(s, "FactoryName", factory.getName());
  ini.set(s, "FactoryIndex", std::to_string(factoryIndex));
  ini.set(s, "Page", std::to_string(page));
  ini.set(s, "Portrait", portrait ? "1" : "0");
  ini.set(s, "ViewPortSX", "0.0");
  ini.set(s, "ViewPortSY", "0.0");
  ini.set(s, "ViewPortTX", "0.5");
  ini.set(s, "ViewPortTY", "0.5");
  // Until the count grows, storedSections does not list the new section.
  setCount(ini, count + 1);
  return true;
}

int copyLayoutPanel(IniFile& ini, int section) {
  const int count = storedPanelCount(ini);
  if (count == largest) return -1;
  // The copy keeps the page, orientation and rectangle, so it lies exactly over its source and
  // comes last in the drawing order.
  ini.setSection(panelSection(count), ini.getSection(panelSection(section)));
  setCount(ini, count + 1);
  return count;
}

void removeLayoutPanel(IniFile& ini, int section) {
  const int count = storedPanelCount(ini);
  ini.removeSection(panelSection(section));
  // Needs the old PanelCount to reach the last section, so the count is lowered afterwards.
  closeUp(ini, section);
  setCount(ini, std::max(0, count - 1));
}

void raiseLayoutPanel(IniFile& ini, int section) {
  const int count = storedPanelCount(ini);
  // Held as a copy, since the section is removed before it is written back.
  const IniFile::Section raised = ini.getSection(panelSection(section));
  ini.removeSection(panelSection(section));
  closeUp(ini, section);
  // Closing up has freed the last place: raising P1 of four moves P2 and P3 down and puts the
  // raised panel at P3. The count stays the same.
  ini.setSection(panelSection(count - 1), raised);
}

int removeLayoutPage(IniFile& ini, const std::vector<int>& pagePanels, int page, bool portrait) {
  const int count = storedPanelCount(ini);
  for (const int i : pagePanels) ini.removeSection(panelSection(i));
  // The sections left are numbered anew from 0, which closes every gap in the numbering.
  const std::vector<int> left = storedSections(ini);
  // Since the list is ascending, k never exceeds left[k], and the target place is already free.
  // Removing P1 and P3 of five leaves 0, 2 and 4, so P2 goes to P1 and P4 to P2.
  for (size_t k = 0; k < left.size(); ++k) {
    const std::string s = panelSection(left[k]);
    const int later = pageOf(ini, s);
    // The page is changed while the section still has its old name, before the move below.
    if (isPortrait(ini, s) == portrait && later > page) ini.set(s, "Page", std::to_string(later - 1));
    if (left[k] != static_cast<int>(k)) ini.moveSection(s, panelSection(static_cast<int>(k)));
  }
  // Sections that were already absent below the count are included, so this can exceed the number
  // of panels removed.
  const int holes = count - static_cast<int>(left.size());
  setCount(ini, static_cast<int>(left.size()));
  diag("holeCount: %d\n", holes);
  return holes;
}

void storeLayoutRect(IniFile& ini, int section, const LayoutRect& r) {
  const std::string s = panelSection(section);
  // The rectangle is stored as given, without being sanitized.
  ini.set(s, "ViewPortSX", convertToString(r.UpperLeftCorner.X));
  ini.set(s, "ViewPortSY", convertToString(r.UpperLeftCorner.Y));
  ini.set(s, "ViewPortTX", convertToString(r.LowerRightCorner.X));
  ini.set(s, "ViewPortTY", convertToString(r.LowerRightCorner.Y));
}
