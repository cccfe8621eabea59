#ifndef VANTREL_IUPDATEVIEW_H
#define VANTREL_IUPDATEVIEW_H

#include <string>

class FileDownload;

// What the update manager shows and asks of the rest of the program: message boxes, panel
// messages, the menu, and the data that a download changes.
class IUpdateView {
 public:
  virtual ~IUpdateView() = default;
  // A box with the one button "OK"; not waited for.
  virtual void tell(const std::wstring& text, float widthRatio, float heightRatio) = 0;
  // A question box, waited for while the manager's step keeps running; true for the positive answer.
  virtual bool ask(const std::wstring& text, const std::wstring& yes, const std::wstring& no) = 0;
  // A panel message of the owner; a duration below 0 keeps it until it is replaced.
  virtual void showPanelMessage(const void* owner, const std::wstring& text, int durationMs) = 0;
  // Removes the panel messages and hides the panels' own windows before a question.
  virtual void clearPanels() = 0;
  virtual void setMenuVisible(bool visible) = 0;
  // Holds the terrain thread while terrain files are replaced.
  virtual void pauseTerrain(bool paused) = 0;
  // Lets terrain, backgrounds and chart data rebuild what the installed packages changed.
  virtual void reloadChangedData() = 0;
  // Every download is finished: the box whose answer loads the new data.
  virtual void offerReload() = 0;
  // Offers (or, without asking, starts) the map tile update when its marker is set.
  virtual void checkTileUpdate(bool ask) = 0;
  // Chart data is about to change: recent destinations may name what goes.
  virtual void clearRecentDestinations() = 0;
  // The package offer arrived.
  virtual void showOffer() = 0;
  // Shows the running download of the program's installer, with its cancel, until it ends; true
  // when the pilot cancelled it.
  virtual bool showProgramDownload(FileDownload& download) = 0;
  // Runs the download manager screen until the pilot leaves it.
  virtual void openDownloadManager() = 0;
};

#endif
