// The pages of a stored panel layout and the layout editor's changes to them, on any config.ini
// text: page counts cover every panel, each change keeps the numbering as promised, and every
// rectangle the editor shows is a valid one on the page, whatever was stored.
#include "FuzzSupport.h"
#include "IniFile.h"
#include "iniSection.h"
#include "panelLayoutGeometry.h"
#include "panelLayoutPages.h"

#include <limits>
#include <string>
#include <vector>

namespace {

// Dense means the stored sections are exactly 0 to n - 1 and the stored count is n. Sections 0, 1,
// 3 fail at k = 2, and sections 0, 1 with a stored count of 3 fail at the last comparison.
bool denselyNumbered(const IniFile& ini) {
  const std::vector<int> sections = storedSections(ini);
  for (size_t k = 0; k < sections.size(); ++k) {
    if (sections[k] != static_cast<int>(k)) return false;
  }
  return static_cast<int>(sections.size()) == storedPanelCount(ini);
}

void checkPages(const IniFile& ini, bool portrait) {
  const int count = countLayoutPages(ini, portrait);
  if (count < 1) fuzzFailure("fewer than one page");
  for (const int i : storedSections(ini)) {
    const IniFile::Section& section = ini.getSection(panelSection(i));
    const int page = getFromIniSection(section, "Page", 0);
    // A panel on page 4 needs a count of at least 5. The largest int is exempt because the count
    // one above it does not fit in an int. A negative page always passes.
    const bool counted = page < count || page == std::numeric_limits<int>::max();
    if ((getFromIniSection(section, "Portrait", 0) != 0) == portrait && !counted)
      fuzzFailure("a panel lies beyond the counted pages");
  }
  const std::vector<int> first = layoutPagePanels(ini, 0, portrait);
  const std::vector<LayoutRect> rects = layoutRectangles(ini, first);
  if (rects.size() != first.size()) fuzzFailure("not one rectangle per panel");
  for (const LayoutRect& r : rects) {
    if (!isValidLayoutRect(r)) fuzzFailure("a placed rectangle is not valid");
    if (r.UpperLeftCorner.X < 0 || r.UpperLeftCorner.Y < 0 || r.LowerRightCorner.X > 1 || r.LowerRightCorner.Y > 1)
      fuzzFailure("a placed rectangle leaves the page");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  IniFile ini;
  ini.setFromString(reinterpret_cast<const char*>(data), size);
  checkPages(ini, false);
  checkPages(ini, true);

  IniFile edited = ini;
  const std::vector<int> sections = storedSections(edited);
  // The checks below use count - 1 as the last section and count as the next free one, which holds
  // only for dense numbering.
  if (!sections.empty() && denselyNumbered(edited)) {
    const int count = storedPanelCount(edited);
    // Copied before the raise, which renumbers: of three panels, the content of section 0 must end
    // up in section 2.
    const IniFile::Section raised = edited.getSection(panelSection(sections.front()));
    raiseLayoutPanel(edited, sections.front());
    if (!denselyNumbered(edited) || edited.getSection(panelSection(count - 1)) != raised)
      fuzzFailure("a raised panel is not last or the numbering broke");
    const int copy = copyLayoutPanel(edited, 0);
    if (copy != count || !denselyNumbered(edited)) fuzzFailure("a copy is not the next section");
    removeLayoutPanel(edited, copy);
    if (storedPanelCount(edited) != count || !denselyNumbered(edited)) fuzzFailure("a removal broke the numbering");
  }
  // Taken before the call, since closing may change the pages.
  const bool firstEmpty = layoutPagePanels(edited, 0, false).empty();
  if (closeLayoutPage(edited, 0, false) != firstEmpty) fuzzFailure("a page was closed with panels or kept without");
  // This also runs on input that was not dense, so the removal must leave dense numbering whatever
  // gaps or wrong count were stored, even when page 1 has no panels.
  removeLayoutPage(edited, layoutPagePanels(edited, 1, false), 1, false);
  if (!denselyNumbered(edited)) fuzzFailure("deleting a page left gaps in the numbering");
  checkPages(edited, false);
  return 0;
}
