/*
 * Runs the profile page as a loop: build the window, let the user act, tear it down, and start
 * again while the round ended in REBUILD. GUI events and taps meet in `end`: handleEvent and
 * onScreenChange set it from events, while update polls the tiles for a tap, and isDone ends the
 * modal loop once it is no longer NONE. The tiles, the details buttons and the hub's profile list
 * share one index, so a tile's position says which profile it stands for. Mouse wheel events take
 * a separate way, through the event hub to OnEvent. Every pointer into the GUI tree belongs to the
 * round that built it.
 */
#include "SensorConfigChooser.h"

#include "AMLBox.h"
#include "AggregatableGUIElementAdapter.h"
#include "AggregateGUIElement.h"
#include "BeautifulGUIImage.h"
#include "BeautifulGUIText.h"
#include "CMBox.h"
#include "Context.h"
#include "EmptyGUIElement.h"
#include "IConfigOverride.h"
#include "IEventHub.h"
#include "IModalContent.h"
#include "IModalScreenHost.h"
#include "IniFile.h"
#include "ScrollBar.h"
#include "SensorManager.h"
#include "Skin.h"
#include "diagnostics.h"
#include "guiUtilities.h"
#include "hostedModalLoop.h"
#include "iniLastGoodCopy.h"
#include "iniSection.h"
#include "profileIcon.h"
#include "reportError.h"
#include "utf8.h"
#include "syncMaybe.h"
#include "textWrapping.h"

#include <IGUIButton.h>
#include <IGUIEnvironment.h>
#include <IGUISkin.h>
#include <IGUIStaticText.h>
#include <IGUIWindow.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

using namespace irr;

namespace {

// Shared by all choosers of the process, so a second run does not show the welcome page again.
bool welcomeIssued = false;

const core::rect<s32> NO_RECT(0, 0, 0, 0);
const video::SColor GREY(255, 128, 128, 128);
// Element ids that select the skin's drawing of lists, rows and scroll bars.
constexpr s32 LIST_ID = 4;
constexpr s32 ROW_ID = 5;
constexpr s32 SCROLLBAR_ID = 10;

// The welcome page: open while the box hangs in the GUI tree; the box takes its own input.
class WelcomePageScreen : public IModalContent {
 public:
  WelcomePageScreen(gui::IGUIEnvironment* environment, gui::IGUIElement* box) : environment(environment), box(box) {}
  void processEvent(const SEvent&) override {}
  // Closing the box takes it out of the GUI tree, which clears its parent. Reading the parent
  // afterwards needs the extra reference that showWelcome holds.
  bool isDone() const override { return box->getParent() == nullptr; }
  void onScreenChange(bool) override {}
  void draw() override { environment->drawAll(); }

 private:
  gui::IGUIEnvironment* environment;
  gui::IGUIElement* box;
};

// A missing entry reads as 0. showWelcome treats 0 and 1 alike, whereas addButtons looks for
// exactly 1.
int sensorCount(const IniFile& config) { return getFromIniSection(config, "", "SensorCount", 0); }

AggregateGUIElement* addRow(gui::IGUIEnvironment* environment, f32 space, AggregateGUIElement* list) {
  auto* row = new AggregateGUIElement(environment, space, 1.0f, space, 1.0f, false, true, false, {}, {}, false, ROW_ID,
                                      nullptr, nullptr, NO_RECT);
  list->addSubElement(row);
  return row;
}

// Spacers are a tenth of a tile row high, so the gaps keep their proportion to the rows whatever
// the row height.
void addSpacer(gui::IGUIEnvironment* environment, f32 space, AggregateGUIElement* list) {
  list->addSubElement(
      new EmptyGUIElement(environment, 0.1f * space, 1.0f, 0.1f * space, 1.0f, false, false, 0, nullptr, nullptr, NO_RECT));
}

// Fills the row with n empty tile widths, so that its tiles keep their own width. The null check
// matters for the first section, which finishes a "previous" row before there is one; a full row
// gives n = 0 and needs nothing.
void finishRowWithEmpty(gui::IGUIEnvironment* environment, f32 unit, f32 n, AggregateGUIElement* row) {
  if (!row || n <= 0.0f) return;
  row->addSubElement(
      new EmptyGUIElement(environment, n * unit, 1.0f, n * unit, 1.0f, false, false, 0, nullptr, nullptr, NO_RECT));
}

video::SColor buttonTextColour(gui::IGUIEnvironment* environment) {
  return environment->getSkin()->getColor(gui::EGDC_BUTTON_TEXT);
}

// The list shows its first two tile rows whole: where the titles, rows and gaps up to the end of
// the second row need more than the list's height, each of them shortens alike (on wide screens
// the rows, nine tenths of a tile width high, would push the second row past the list's end).
void fitFirstTwoRows(AggregateGUIElement* list, const IAggregatableGUIElement* secondRow) {
  // Adds up the heights, as shares of the list, down to and including the second row. With rows of
  // 0.5, a title of 0.15 and a gap of 0.05 the sum is 0.15 + 0.5 + 0.05 + 0.5 = 1.2, so each row
  // shrinks to 0.5 / 1.2, about 0.417.
  f32 end = 0.0f;
  for (u32 i = 0; i < list->getSubElementCount(); ++i) {
    end += list->getSubElement(i)->getRecommendedSpace();
    if (list->getSubElement(i) == secondRow) break;
  }
  if (end <= 1.0f) return;
  // Goes over all elements, also those after the second row, so that every tile row on the page
  // keeps the same height.
  for (u32 i = 0; i < list->getSubElementCount(); ++i) {
    IAggregatableGUIElement* element = list->getSubElement(i);
    const f32 space = element->getRecommendedSpace() / end;
    // Both sizes are set alike, as the rows and spacers were made with equal values for the two.
    element->setRecommendedSpace(space);
    element->setRecommendedActiveSpace(space);
  }
}

BeautifulGUIText* sectionTitle(gui::IGUIEnvironment* environment, const std::wstring& title, f32 space) {
  auto* text = new BeautifulGUIText(title.c_str(), buttonTextColour(environment), 0.0f, nullptr, false, true,
                                    environment, space, 0, 1.5f, nullptr, nullptr, NO_RECT);
  // A title over a single tile has little room.
  text->setShrinkToFit(true);
  return text;
}

}  // namespace

SensorConfigChooser::SensorConfigChooser(Context* context, SensorManager* hub, IModalScreenHost* host)
    : context(context), hub(hub), host(host), environment(context->getIrrlichtDevice()->getGUIEnvironment()) {}

void SensorConfigChooser::setWelcomeIssued(bool issued) { welcomeIssued = issued; }

// Blocks until the user has chosen or the loop ends, and changes config in place. The welcome page
// comes after the first build, so that the finished page lies behind it, and is not tried again
// after a rebuild.
void SensorConfigChooser::run(IniFile* config) {
  bool first = true;
  do {
    build(*config);
    if (first) showWelcome(*config);
    first = false;
    end = interact(config);
    tearDown();
  } while (end == End::REBUILD);
}

// The order counts: the window is the parent of all that follows, and makeTile, called by
// fillList, needs the fallback icon already loaded. The event hub gets this object last, when the
// list can take the wheel, and tearDown takes it out again.
void SensorConfigChooser::build(const IniFile& config) {
  const core::dimension2du size = context->getIrrlichtDevice()->getVideoDriver()->getScreenSize();
  const ChooserGeometry g(static_cast<int>(size.Width), static_cast<int>(size.Height),
                          context->getRecommendedButtonHeight());
  window = addFramelessWindow(environment, core::rect<s32>(0, 0, g.width, g.height), WindowDragging::FIXED, true);
  if (host) host->trackGUIElement(window, "SensorConfig");
  gui::IGUIStaticText* title =
      environment->addStaticText(L"What do you want to do?",
                                 core::rect<s32>(g.border, 0, g.width - g.border, g.buttonHeight), false, true, window);
  title->setTextAlignment(gui::EGUIA_CENTER, gui::EGUIA_CENTER);
  addButtons(g, config);
  fallbackIcon = context->getIrrlichtDevice()->getVideoDriver()->getTexture(context->getPath("media/gear.png").c_str());
  list = addList(g);
  fillList(g, list);
  if (host) host->setMessageOverlayVisible(false);
  if (context->eventHub) context->eventHub->addSubEventReceiver(this);
}

// Returning false leaves the event to the others. Only wheel events over the list are taken, and
// with no page built there is no list, so nothing is.
bool SensorConfigChooser::OnEvent(const SEvent& event) {
  if (!list || event.EventType != EET_MOUSE_INPUT_EVENT || event.MouseInput.Event != EMIE_MOUSE_WHEEL) return false;
  const core::position2di at(event.MouseInput.X, event.MouseInput.Y);
  // A box over the list (help, details, the welcome page) keeps its wheel.
  if (!isInElementTree(list, environment->getRootGUIElement()->getElementFromPoint(at))) return false;
  return list->OnEvent(event);
}

void SensorConfigChooser::addButtons(const ChooserGeometry& g, const IniFile& config) {
  const s32 top = g.height - g.border - g.buttonHeight;
  const s32 bottom = g.height - g.border;
  lastSettingsButton = environment->addButton(core::rect<s32>(g.width / 10, top, 2 * g.width / 5, bottom), window, -1,
                                              L"Use Last Settings");
  helpButton = environment->addButton(core::rect<s32>(3 * g.width / 5, top, 9 * g.width / 10, bottom), window, -1,
                                      L"Help");
  // The button is only hidden, not left out, so getLastSettingsButton still returns an element of
  // the page.
  if (sensorCount(config) != 1) return;
  // Nothing is configured yet: there are no last settings to keep.
  lastSettingsButton->setVisible(false);
  // Help takes over the whole strip. On a page 1000 wide the two buttons span 100 to 400 and 600
  // to 900; alone, Help spans 100 to 900.
  helpButton->setRelativePosition(core::rect<s32>(g.width / 10, top, 9 * g.width / 10, bottom));
}

AggregateGUIElement* SensorConfigChooser::addList(const ChooserGeometry& g) {
  // The list fills the space between the title and the buttons, with one border left free above
  // the buttons. At height 600, border 10 and button height 60 it ends at 520, and the buttons
  // begin at 530.
  const core::rect<s32> area(g.border, g.buttonHeight, g.width - g.border, g.height - 2 * g.border - g.buttonHeight);
  auto* frame =
      new AggregateGUIElement(environment, 1.0f, 1.0f, 1.0f, 1.0f, false, true, false, {}, {}, false, LIST_ID, nullptr,
                              window, area);
  auto* list = new AggregateGUIElement(environment, 0.97f, 1.0f, 0.97f, 1.0f, false, false, true, {}, {}, false,
                                       LIST_ID, nullptr, nullptr, NO_RECT);
  frame->addSubElement(list);
  auto* bar = new ScrollBar(environment, 0.015f, false, SCROLLBAR_ID, nullptr, nullptr, NO_RECT);
  frame->addSubElement(bar);
  bar->linkToScrollable(list);
  return list;
}

// Lays the profiles out in rows of g.columns tiles, with `used` counting the tile widths taken in
// the current row, including the tile about to be added. A section normally opens a title row and
// a tile row of its own; two small neighbours share theirs. Sections must come in ascending order
// of their first profile, because only the next one is compared with the index.
void SensorConfigChooser::fillList(const ChooserGeometry& g, AggregateGUIElement* list) {
  const auto& profiles = hub->getOverrideProfiles().getConfigOverrides();
  const auto& sections = hub->getOverrideProfiles().getConfigOverrideSections();
  const f32 columns = static_cast<f32>(g.columns);
  f32 used = columns;  // the first tile opens a row
  AggregateGUIElement* tileRow = nullptr;
  AggregateGUIElement* titleRow = nullptr;
  std::vector<AggregateGUIElement*> tileRows;
  // Starts at 1 and not at 0, because the tile that caused the new row is added right after.
  const auto openTileRow = [&] {
    tileRow = addRow(environment, g.rowSpace, list);
    tileRows.push_back(tileRow);
    used = 1.0f;
  };
  size_t nextSection = 0;
  bool share = false;
  for (size_t i = 0; i < profiles.size(); ++i) {
    if (nextSection < sections.size() && sections[nextSection].second == i) {
      const std::wstring& title = sections[nextSection].first;
      // Two sections in five columns, with one and two tiles: the first title gets 1.5 widths and
      // this one 5 - (1 + 0.5) = 3.5. Below them stand 1 tile, the half gap and 2 tiles, which
      // makes `used` 3.5, and the last 1.5 are filled at the end.
      if (share) {
        // The section follows the previous one on its rows, half a tile apart.
        titleRow->addSubElement(sectionTitle(environment, title, (columns - (used + 0.5f)) * g.unit));
        finishRowWithEmpty(environment, g.unit, 0.5f, tileRow);
        used += 1.5f;
        // Sections share in pairs at most: the one after this pair opens rows of its own.
        share = false;
        ++nextSection;
      } else {
        if (i > 0) addSpacer(environment, g.rowSpace, list);
        const SensorConfigOverrides& profiles = hub->getOverrideProfiles();
        const unsigned n = profiles.getConfigOverrideSectionSize(static_cast<unsigned>(nextSection));
        const unsigned k = profiles.getConfigOverrideSectionSize(static_cast<unsigned>(nextSection + 1));
        // The sum must be strictly below the column count, since the half gap needs room too: 2 +
        // 3 tiles would take 5.5 of five columns, 2 + 2 take 4.5. This also means that shared rows
        // never wrap.
        share = n + k < static_cast<unsigned>(g.columns);
        ++nextSection;
        titleRow = addRow(environment, 0.3f * g.rowSpace, list);
        titleRow->addSubElement(sectionTitle(environment, title, (static_cast<f32>(n) + 0.5f) * g.unit));
        // Has to come before openTileRow, while tileRow and `used` still describe the last row of
        // the previous section.
        finishRowWithEmpty(environment, g.unit, columns - used, tileRow);
        openTileRow();
      }
    } else {
      used += 1.0f;
    }
    // With five columns the sixth tile raises `used` to 6 and opens a row, which sets it back to
    // 1. The old row is exactly full then and needs no filler. Profiles ahead of the first section
    // get their first row here as well, because `used` starts at the column count.
    if (used > columns + 0.0001f) {
      addSpacer(environment, g.rowSpace, list);
      openTileRow();
    }
    tileRow->addSubElement(makeTile(g, profiles[i].get()));
  }
  finishRowWithEmpty(environment, g.unit, columns - used, tileRow);
  addSpacer(environment, g.rowSpace, list);
  // Waits until the list is complete, as the scaling must reach every element. With a single tile
  // row there is no second one to fit.
  if (tileRows.size() > 1) fitFirstTwoRows(list, tileRows[1]);
}

// Must be called once per profile in the hub's order: it appends to tiles and detailsButtons, and
// chooseActiveTile and showDetails use the position in them as the profile's index.
AggregateGUIElement* SensorConfigChooser::makeTile(const ChooserGeometry& g, IConfigOverride* profile) {
  video::ITexture* icon = profileIcon(context->getIrrlichtDevice()->getVideoDriver(), *profile);
  if (!icon) icon = fallbackIcon;
  gui::IGUIButton* details = environment->addButton(NO_RECT, nullptr, -1, L"More Details");
  detailsButtons.push_back(details);
  const std::wstring caption =
      makeWordWrappedText(profile->getName(), static_cast<unsigned>(g.tileWidth), environment->getSkin()->getFont(),
                          false, true);
  auto* tile = new AggregateGUIElement(environment, g.unit, 1.0f, g.unit, 1.0f, false, false, false, {}, {}, true,
                                       ROW_ID, nullptr, nullptr, NO_RECT);
  tile->addSubElement(new BeautifulGUIImage(context->getDrawer(), icon, environment, 3.0f, true, -1,
                                            video::SColor(255, 255, 255, 255), nullptr, nullptr, NO_RECT));
  auto* name = new BeautifulGUIText(caption.c_str(), buttonTextColour(environment), 0.0f, nullptr, true, true,
                                    environment, 1.7f, -1, 1.0f, nullptr, nullptr, NO_RECT);
  // A name of three lines would otherwise lose its first and last to the tile's strip.
  name->setShrinkToFit(true);
  tile->addSubElement(name);
  tile->addSubElement(new AggregatableGUIElementAdapter(environment, 1.125f, 4.0f, true, details, false, -1, nullptr,
                                                        nullptr, NO_RECT));
  tiles.push_back(tile);
  return tile;
}

void SensorConfigChooser::showWelcome(const IniFile& config) {
  // Any count above 1 means that a sensor set-up is stored, so this is no first start.
  if (sensorCount(config) > 1 || welcomeIssued) return;
  welcomeIssued = true;
  diag("Create AMLBox\n");
  auto* box = new AMLBox(context, LIST_ID, LIST_ID, SCROLLBAR_ID, nullptr, "", 1.0f, 1.0f, L"OK", -1, true, -1, nullptr);
  box->gotoFile(context->getPath("media/amlDoc/welcome.aml"));
  box->setNotClipped(true);
  bringToFrontRecursive(box);
  if (context->skin) box->getButton()->setID(context->skin->getButtonStyle("confirmation"));
  // The page is open while it hangs in the GUI tree; the extra reference outlives its removal.
  box->grab();
  // The page's loop runs no system step, but it paces like one; the page takes its events itself.
  ModalLoop loop = modalLoopOf(context, GREY);
  loop.systemStep = nullptr;
  WelcomePageScreen page(environment, box);
  runModal(loop, page);
  // Covers a loop that ended with the box still in the tree. The drop gives back the reference
  // from grab and must stay last, as the box may be deleted by it.
  if (box->getParent()) box->remove();
  box->drop();
}

// Resets `end` first, so that a REBUILD from the last round does not end this one at once.
// `edited` is set only while the loop runs, for update to pass on. If the loop stops without any
// choice, NONE becomes DONE and run does not build the page again.
SensorConfigChooser::End SensorConfigChooser::interact(IniFile* config) {
  end = End::NONE;
  edited = config;
  runModal(hostedModalLoop(context, host, GREY), *this);
  edited = nullptr;
  return end == End::NONE ? End::DONE : end;
}

void SensorConfigChooser::update() {
  // When the profile turns the choice down, `end` stays as it is and the page remains open.
  if (chooseActiveTile(edited)) end = End::DONE;
}

void SensorConfigChooser::processEvent(const SEvent& event) {
  if (event.EventType == EET_GUI_EVENT) handleEvent(event.GUIEvent);
}

void SensorConfigChooser::onScreenChange(bool applied) {
  if (applied) end = End::REBUILD;
}

void SensorConfigChooser::draw() {
  environment->drawAll();
  if (host) host->renderInput();
}

void SensorConfigChooser::handleEvent(const SEvent::SGUIEvent& event) {
  IrrlichtDevice* device = context->getIrrlichtDevice();
  if (event.EventType == gui::EGET_BUTTON_CLICKED && event.Caller == helpButton)
    new CMBox(device,
              L"Here you can select the most common sensor configuration profiles.\nIn case you need a more "
              L"sophisticated configuration (e.g. combinations of multiple sensor data sources, more configuration "
              L"parameters, etc..) please select \"Custom\": it opens the sensor set-up, where you choose and set up "
              L"each source.",
              0.75f, 0.75f, L"OK", nullptr, -1, -1, true, gui::EGUIA_CENTER, gui::EGUIA_CENTER);
  if (event.EventType == gui::EGET_BUTTON_CLICKED && event.Caller == lastSettingsButton) end = End::DONE;
  for (size_t i = 0; i < detailsButtons.size(); ++i)
    if (event.EventType == gui::EGET_BUTTON_CLICKED && event.Caller == detailsButtons[i]) showDetails(i);
  if (websiteBox && event.Caller == websiteBox) {
    websiteBox = nullptr;
    // The box's second button carries the profile's website label and reports itself as NO, so NO
    // is the answer that opens the page.
    if (event.EventType == gui::EGET_MESSAGEBOX_NO) context->gotoURL(websiteProfile->getWebsiteURL());
  }
}

// A profile without a website gets a plain box that needs no further handling. With one, the box
// and the profile are remembered, because the answer arrives later as an event in handleEvent.
void SensorConfigChooser::showDetails(size_t index) {
  IConfigOverride* profile = hub->getOverrideProfiles().getConfigOverrides()[index].get();
  IrrlichtDevice* device = context->getIrrlichtDevice();
  if (!profile->isApplicableWebsiteURL()) {
    new CMBox(device, profile->getDescription(), 0.75f, 0.75f, L"OK", nullptr, -1, -1, true, gui::EGUIA_CENTER,
              gui::EGUIA_CENTER);
    return;
  }
  const std::wstring label = profile->getWebsiteButtonLabel();
  websiteBox = new CMBox(device, profile->getDescription(), 0.75f, 0.75f, L"Ok", label.c_str(), -1, -1, true,
                         gui::EGUIA_CENTER, gui::EGUIA_CENTER);
  websiteProfile = profile;
}

bool SensorConfigChooser::chooseActiveTile(IniFile* config) {
  for (size_t i = 0; i < tiles.size(); ++i) {
    if (!tiles[i]->isActive()) continue;
    // Cleared before the profile runs; otherwise a declined choice would be taken up again at the
    // next update.
    tiles[i]->setActive(false);
    // The page is hidden while the profile carries out its own steps and shown again whatever the
    // answer, since a declined choice returns to it.
    window->setVisible(false);
    const bool chosen = hub->getOverrideProfiles().getConfigOverrides()[i]->OnConfigChosen(config);
    window->setVisible(true);
    if (!chosen) return false;
    const std::string path = context->getPath("data/config.ini");
    // Only an accepted choice is written to disk. A failed write is reported, but the page still
    // closes and config keeps the new settings in memory.
    if (!saveKeepingCopy(*config, path))
      reportError(context->getIrrlichtDevice(),
                  L"Error: the sensor settings could not be written to " + convertUtf8ToWString(path) + L".");
    syncMaybe();
    return true;
  }
  return false;
}

// The event hub lets go of this object first, so that no wheel event reaches a list that is being
// removed. Removing the window takes its children along, hence the tile and button pointers are
// forgotten with it.
void SensorConfigChooser::tearDown() {
  if (context->eventHub) context->eventHub->removeSubEventReceiver(this);
  showState(context->getIrrlichtDevice(), L"Please wait...");
  window->remove();
  window = nullptr;
  list = nullptr;
  tiles.clear();
  detailsButtons.clear();
  websiteBox = nullptr;
}
