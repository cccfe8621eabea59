#ifndef VANTREL_PANELLAYOUTPAGES_H
#define VANTREL_PANELLAYOUTPAGES_H

// The pages of the stored panel layout (PanelCount and the sections P0 ... P<PanelCount-1> of
// data/config.ini) and the changes the layout editor makes to them. Pages are no objects: a page
// exists because a panel of its orientation names it in Page. The section order is the drawing
// order. Every change keeps the numbering dense; none saves the file.

#include "panelLayoutGeometry.h"

#include <string>
#include <vector>

class IniFile;
class IPanelFactory;

// "P" and the section number.
std::string panelSection(int section);
// PanelCount; 0 when missing or negative.
int storedPanelCount(const IniFile& ini);
// The numbers i of the sections P<i> the store holds below PanelCount, ascending. Every operation
// below visits only these: a missing section is no panel, however high the count.
std::vector<int> storedSections(const IniFile& ini);

// One more than the highest page a panel of the orientation names, at least 1.
int countLayoutPages(const IniFile& ini, bool portrait);
// The section numbers of the panels on the page of the orientation, ascending.
std::vector<int> layoutPagePanels(const IniFile& ini, int page, bool portrait);
// The rectangle stored for the section, a missing value reading as 0.
LayoutRect storedLayoutRect(const IniFile& ini, int section);
// The stored rectangle brought onto the page by the editor's rule (sanitizeLayoutRect): where the
// running layout places the panel and the editor shows it, whatever the stored values are.
LayoutRect placedLayoutRect(const IniFile& ini, int section);
// The placed rectangles of the sections, in the same order.
std::vector<LayoutRect> layoutRectangles(const IniFile& ini, const std::vector<int>& sections);
// Closes the gap of an empty page of the orientation: its later pages move down by one. False,
// and nothing changed, while a panel of the orientation lies on the page.
bool closeLayoutPage(IniFile& ini, int page, bool portrait);

// Runs the factory's set-up on the next free section; only when the user confirms does the panel
// join the page, over the upper-left quarter of the page area. A cancelled set-up leaves the store
// as it was.
bool addLayoutPanel(IniFile& ini, IPanelFactory& factory, int factoryIndex, int page, bool portrait);
// A copy of the section as the last one; its number (-1 when the count cannot grow).
int copyLayoutPanel(IniFile& ini, int section);
// Removes the section; the later ones move down by one.
void removeLayoutPanel(IniFile& ini, int section);
// Moves the section to the end of the drawing order.
void raiseLayoutPanel(IniFile& ini, int section);
// Removes the panels of the page (its section list) and renumbers the later pages of the
// orientation and the sections, closing every gap in the numbering; the number of gaps closed.
int removeLayoutPage(IniFile& ini, const std::vector<int>& pagePanels, int page, bool portrait);
// The rectangle in six significant digits ("0.333333", "0.5", "0").
void storeLayoutRect(IniFile& ini, int section, const LayoutRect& r);

#endif
