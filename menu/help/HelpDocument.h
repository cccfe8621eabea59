#ifndef VANTREL_HELPDOCUMENT_H
#define VANTREL_HELPDOCUMENT_H

#include "HelpElement.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The help page shown and the way to it: pages are files of the help folder, opened by name with a
// back and a forward history. A name that is missing, or that would leave the folder, shows a plain
// "page not found" page under that name, so the name shown is always the page's.
class HelpDocument {
 public:
  explicit HelpDocument(std::string folder);

  // Opens the page and records the current one for Back; the page already shown stays as it is.
  void gotoFile(const std::string& page);
  void back();
  void forward();
  // A page from a buffer, in place of the one shown; the history stays.
  void setHTI(std::string_view text);

  // The page's tree; null when the page yielded none.
  const HelpElement* getRoot() const { return root.get(); }
  const std::string& getCurrentFile() const { return currentFile; }
  const std::vector<std::string>& getBackHistory() const { return backHistory; }
  const std::vector<std::string>& getForwardHistory() const { return forwardHistory; }
  const std::string& getFolder() const { return folder; }
  // Counts the pages shown, so that a view lays out and scrolls to the top when it changes.
  unsigned getPageCount() const { return pageCount; }

  // The page as one HTML document with the title, its links pointing to the exported pages.
  std::string toHTML(const std::string& title) const;

 private:
  void step(std::vector<std::string>& from, std::vector<std::string>& to);
  void load(const std::string& page);
  void show(std::unique_ptr<HelpElement> page);

  std::string folder;
  std::unique_ptr<HelpElement> root;
  std::string currentFile;
  std::vector<std::string> backHistory;
  std::vector<std::string> forwardHistory;
  unsigned pageCount = 0;
};

#endif
