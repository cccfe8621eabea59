#ifndef VANTREL_REGIONDOWNLOADPAGE_H
#define VANTREL_REGIONDOWNLOADPAGE_H

#include "regionOffers.h"

#include <IEventReceiver.h>

#include <functional>
#include <string>
#include <vector>

class AppTracker;
class CMBox;
class Context;
class IPageFrame;
class IPanelMessages;
class UpdateManager;
struct DownloadManagerServices;
namespace irr {
namespace gui {
class IGUIElement;
class IGUIWindow;
}  // namespace gui
}  // namespace irr

// The first download of a pilot with nothing installed: the world regions whose chart data the
// offer holds completely, each with its sizes and countries. Choosing one asks for its terrain and
// its map tiles, marks its packages in the offer (every earlier mark cleared) and asks for their
// descriptions, which starts the download. "Advanced" leaves for the full list.
class RegionDownloadPage {
 public:
  enum Step { IDLE, CONFIRMING, ASKED_TERRAIN, ASKED_TILES, FINISHED };

  // Of services: showWorldMap opens the markup page of the regions (may be empty); the sign-in's
  // tracker (may be null) names the page in the usage statistics; the message area keeps its messages
  // off the page.
  RegionDownloadPage(Context* context, UpdateManager& manager, const DownloadManagerServices& services);
  ~RegionDownloadPage();
  RegionDownloadPage(const RegionDownloadPage&) = delete;
  RegionDownloadPage& operator=(const RegionDownloadPage&) = delete;

  // Builds the page; false, with nothing shown, when no region is offered whole.
  bool build();
  // The page's loop until the pilot leaves it, a download starts or the screen changes.
  void run();
  // The page's events and the answers of its questions; true when the event was one of them.
  bool processEvent(const irr::SEvent& event);
  void chooseRegion(size_t item);
  void answer(bool yes);

  Step getStep() const { return step; }
  const std::vector<RegionOffer>& getOffers() const { return offers; }
  irr::gui::IGUIElement* getRegionButton(size_t item) const { return item < buttons.size() ? buttons[item] : nullptr; }
  irr::gui::IGUIElement* getAdvancedButton() const { return advanced; }
  CMBox* getOpenBox() const { return question; }

 private:
  void addTexts(irr::s32 width, irr::s32 height);
  void addRegionList(irr::s32 width, irr::s32 height);
  void advance();
  void mark(const std::vector<int>& rows);
  void ask(const std::wstring& text, Step next);
  void close();

  Context* context;
  UpdateManager& manager;
  std::function<void()> showWorldMap;
  AppTracker* tracker;
  IPageFrame* pages;
  IPanelMessages* messages;
  std::vector<RegionOffer> offers;
  std::vector<irr::gui::IGUIElement*> buttons;
  irr::gui::IGUIWindow* window = nullptr;
  irr::gui::IGUIElement* advanced = nullptr;
  irr::gui::IGUIElement* worldMap = nullptr;
  CMBox* question = nullptr;
  Step step = IDLE;
  size_t chosen = 0;
};

#endif
