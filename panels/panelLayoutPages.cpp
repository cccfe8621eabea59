#include "panelLayoutPages.h"

#include "IPanelFactory.h"
#include "IniFile.h"
#include "diagnostics.h"
#include "iniSection.h"

namespace {

int intKey(const IniFile& ini, const std::string& section, const std::string& key) {
  return getFromIniSection(ini, section, key, 0);
}

double fractionKey(const IniFile& ini, const std::string& section, const std::string& key) {
  return getFromIniSection(ini, section, key, 0.0);
}

bool isPortrait(const IniFile& ini, const std::string& section) { return intKey(ini, section, "Portrait") != 0; }

int pageOf(const IniFile& ini, const std::string& section) { return intKey(ini, section, "Page"); }

void setCount(IniFile& ini, int count) { ini.set("", "PanelCount", std::to_string(count)); }

// Sections after from move down by one up to end (exclusive), so from's place is taken.
void shiftDown(IniFile& ini, int from, int end) {
  for (int m = from + 1; m < end; ++m) ini.moveSection(panelSection(m), panelSection(m - 1));
}

}  // namespace

std::string panelSection(int section) { return "P" + std::to_string(section); }

int storedPanelCount(const IniFile& ini) { return intKey(ini, "", "PanelCount"); }

int countLayoutPages(const IniFile& ini, bool portrait) {
  int count = 1;
  const int n = storedPanelCount(ini);
  for (int i = 0; i < n; ++i) {
    const std::string s = panelSection(i);
    const int page = pageOf(ini, s);
    if (page >= count && isPortrait(ini, s) == portrait) count = page + 1;
  }
  return count;
}

std::vector<int> layoutPagePanels(const IniFile& ini, int page, bool portrait) {
  std::vector<int> sections;
  const int n = storedPanelCount(ini);
  for (int i = 0; i < n; ++i) {
    const std::string s = panelSection(i);
    if (pageOf(ini, s) != page || isPortrait(ini, s) != portrait) continue;
    diag("sec: %s Page: %s Portrait: %s\n", s.c_str(), ini.get(s, "Page").c_str(), ini.get(s, "Portrait").c_str());
    sections.push_back(i);
  }
  return sections;
}

std::vector<LayoutRect> layoutRectangles(const IniFile& ini, const std::vector<int>& sections) {
  std::vector<LayoutRect> rects;
  for (const int i : sections) {
    const std::string s = panelSection(i);
    rects.emplace_back(fractionKey(ini, s, "ViewPortSX"), fractionKey(ini, s, "ViewPortSY"),
                       fractionKey(ini, s, "ViewPortTX"), fractionKey(ini, s, "ViewPortTY"));
  }
  return rects;
}

// Pages are counted per orientation, so only panels of the page's own orientation keep it open
// and only they move down.
bool closeLayoutPage(IniFile& ini, int page, bool portrait) {
  const int n = storedPanelCount(ini);
  for (int i = 0; i < n; ++i) {
    const std::string s = panelSection(i);
    if (isPortrait(ini, s) == portrait && pageOf(ini, s) == page) return false;
  }
  for (int j = 0; j < n; ++j) {
    const std::string s = panelSection(j);
    const int later = pageOf(ini, s);
    if (isPortrait(ini, s) == portrait && later > page) ini.set(s, "Page", std::to_string(later - 1));
  }
  return true;
}

bool addLayoutPanel(IniFile& ini, IPanelFactory& factory, int factoryIndex, int page, bool portrait) {
  const int count = storedPanelCount(ini);
  const std::string s = panelSection(count);
  // What the set-up writes belongs to the new panel only: a cancelled one leaves nothing behind
  // that a later panel in this place would inherit.
  ini.removeSection(s);
  if (!factory.setup(&ini, s)) {
    ini.removeSection(s);
    return false;
  }
  ini.set(s, "FactoryName", factory.getName());
  ini.set(s, "FactoryIndex", std::to_string(factoryIndex));
  ini.set(s, "Page", std::to_string(page));
  ini.set(s, "Portrait", portrait ? "1" : "0");
  ini.set(s, "ViewPortSX", "0.0");
  ini.set(s, "ViewPortSY", "0.0");
  ini.set(s, "ViewPortTX", "0.5");
  ini.set(s, "ViewPortTY", "0.5");
  setCount(ini, count + 1);
  return true;
}

int copyLayoutPanel(IniFile& ini, int section) {
  const int count = storedPanelCount(ini);
  ini.setSection(panelSection(count), ini.getSection(panelSection(section)));
  setCount(ini, count + 1);
  return count;
}

void removeLayoutPanel(IniFile& ini, int section) {
  const int count = storedPanelCount(ini);
  ini.removeSection(panelSection(section));
  shiftDown(ini, section, count);
  setCount(ini, count - 1);
}

void raiseLayoutPanel(IniFile& ini, int section) {
  const int count = storedPanelCount(ini);
  const IniFile::Section raised = ini.getSection(panelSection(section));
  shiftDown(ini, section, count);
  ini.setSection(panelSection(count - 1), raised);
}

int removeLayoutPage(IniFile& ini, const std::vector<int>& pagePanels, int page, bool portrait) {
  const int count = storedPanelCount(ini);
  for (const int i : pagePanels) ini.removeSection(panelSection(i));
  int holes = 0;
  for (int i = 0; i < count; ++i) {
    const std::string s = panelSection(i);
    if (!ini.isSectionAvailable(s)) {
      ++holes;
      continue;
    }
    const int later = pageOf(ini, s);
    if (isPortrait(ini, s) == portrait && later > page) ini.set(s, "Page", std::to_string(later - 1));
    if (holes > 0) ini.moveSection(s, panelSection(i - holes));
  }
  setCount(ini, count - holes);
  diag("holeCount: %d\n", holes);
  return holes;
}

void storeLayoutRect(IniFile& ini, int section, const LayoutRect& r) {
  const std::string s = panelSection(section);
  ini.set(s, "ViewPortSX", convertToString(r.UpperLeftCorner.X));
  ini.set(s, "ViewPortSY", convertToString(r.UpperLeftCorner.Y));
  ini.set(s, "ViewPortTX", convertToString(r.LowerRightCorner.X));
  ini.set(s, "ViewPortTY", convertToString(r.LowerRightCorner.Y));
}
