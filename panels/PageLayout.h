#ifndef VANTREL_PAGELAYOUT_H
#define VANTREL_PAGELAYOUT_H

#include <rect.h>

#include <vector>

class IPanel;

// The pages of the loaded panels: each panel's page, screen rectangle and stored section, in
// section order (the drawing order of a page), the page count, and for each panel the rectangles
// of the later panels of its page that overlap it. Pages are not objects: a page exists because a
// panel names it. Geometry only; the panels belong to the panel manager.
class PageLayout {
 public:
  struct Placement {
    IPanel* panel;
    int page;
    irr::core::rect<int> rect;
    // The i of the section P<i> the panel was loaded from.
    int section;
    // The later panels of the same page that overlap this one, by ascending left edge.
    std::vector<irr::core::rect<int>> overlaps;
  };

  // A rectangle on the page (fractions of the screen width and of the page area's height, each
  // within 0 to 1 as placedLayoutRect gives them) in pixels of a screen width wide whose page area
  // runs from top to bottom; each value truncated toward zero.
  static irr::core::rect<int> panelRectangle(double sx, double sy, double tx, double ty, int width, int top,
                                             int bottom);
  // A rectangle of a width x height screen scaled into target, as page previews draw it.
  static irr::core::rect<int> scaleInto(const irr::core::rect<int>& r, int width, int height,
                                        const irr::core::rect<int>& target);

  // No panels and one page.
  void clear();
  // No panels; the page count stays.
  void removePanels();
  // A page number at or beyond the count extends it.
  void notePage(int page);
  void add(IPanel* panel, int page, const irr::core::rect<int>& rect, int section);
  // Fills every panel's overlap list; after the last add.
  void computeOverlaps();

  int getPageCount() const { return pageCount; }
  const std::vector<Placement>& getPlacements() const { return placements; }
  // Null for a panel that is not placed.
  const Placement* find(const IPanel* panel) const;

  // The y range of the panel at column x that no later panel of its page covers; false (top and
  // bottom untouched) for a panel that is not placed.
  bool getYOverlapFreeBoundaries(int& top, int& bottom, const IPanel* panel, int x) const;

 private:
  std::vector<Placement> placements;
  int pageCount = 1;
};

#endif
