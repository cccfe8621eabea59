#ifndef VANTREL_IPANELPAGES_H
#define VANTREL_IPANELPAGES_H

class IMainMenuPanel;
class PageLayout;

// The pages as their one owner keeps them and everything else reads them: the loaded panels on
// their pages, the current page, the main menu of the current load and the page area between its
// bars.
class IPanelPages {
 public:
  virtual const PageLayout& getLayout() const = 0;
  virtual int getCurrentPage() const = 0;
  // Null while there is no main menu.
  virtual IMainMenuPanel* getMainMenu() = 0;
  // The page area's top (the main menu's top bar, 0 where there is none) and the top of the menu's
  // bottom bar; before the first load, where the menu will put them.
  virtual int pageAreaTop() = 0;
  virtual int pageAreaBottom() = 0;

 protected:
  ~IPanelPages() = default;
};

#endif
