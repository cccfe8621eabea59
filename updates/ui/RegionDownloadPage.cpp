/*
 * Shows a full-screen list of regions and leads the pilot through a short chain of yes/no
 * questions to a set of marked packages. build() turns the manager's offer into regions and lays
 * out the window; run() then feeds events to processEvent() until the step is FINISHED or a
 * download runs. A click on a region goes through chooseRegion() to advance(), which opens a
 * question; its reply comes back as an event to answer(), which marks rows and calls advance()
 * again. The shared state is step, naming the question on screen, and chosen, indexing offers.
 */
#include "RegionDownloadPage.h"

#include "AggregatableGUIElementAdapter.h"
#include "AggregateGUIElement.h"
#include "BeautifulGUIText.h"
#include "CMBox.h"
#include "DownloadManagerScreen.h"
#include "Context.h"
#include "EmptyGUIElement.h"
#include "IPanelMessages.h"
#include "LambdaModalContent.h"
#include "ScrollBar.h"
#include "Skin.h"
#include "TrackGUIElement.h"
#include "UpdateManager.h"
#include "diagnostics.h"
#include "guiUtilities.h"
#include "humanReadableSpace.h"
#include "modalUpdateFrame.h"
#include "textWrapping.h"
#include "updateBoxes.h"

#include <IGUIButton.h>
#include <IGUIEnvironment.h>
#include <IGUIFont.h>
#include <IGUISkin.h>
#include <IGUIStaticText.h>
#include <IGUIWindow.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

namespace {

// Given to elements whose place comes from the aggregate that holds them; the list itself gets a
// real rectangle.
const irr::core::rect<irr::s32> kRegionNoRect(0, 0, 0, 0);
// Element ids that select the skin's drawing of lists, rows and scroll bars.
constexpr irr::s32 kRegionListId = 2;
constexpr irr::s32 kRegionRowId = 4;
constexpr irr::s32 kRegionScrollBarId = 10;

std::wstring regionSpaceText(uint64_t bytes) { return getHumanReadableSpace<wchar_t>(static_cast<double>(bytes), 1000); }

// Cuts off the fraction: share(0.02, 1080) is 21, not 22.
irr::s32 share(double fraction, irr::s32 size) { return static_cast<irr::s32>(fraction * size); }

// Takes the same share for both directions, so one helper serves as a gap between the rows of the
// list (0.02) and between the columns of a row (0.01).
void addRegionSpacer(irr::gui::IGUIEnvironment* environment, irr::f32 space, AggregateGUIElement* container) {
  container->addSubElement(
      new EmptyGUIElement(environment, space, 1.0f, space, 1.0f, false, false, 0, nullptr, nullptr, kRegionNoRect));
}

}  // namespace

// Keeps only a reference to the manager and plain pointers to the context and the message area, so
// these must outlive the page; close() still uses the message area from the destructor.
RegionDownloadPage::RegionDownloadPage(Context* context, UpdateManager& manager, const DownloadManagerServices& services)
    : context(context),
      manager(manager),
      showWorldMap(services.showWorldMap),
      tracker(services.signIn.tracker),
      pages(services.pages),
      messages(services.messages) {}

RegionDownloadPage::~RegionDownloadPage() { close(); }

bool RegionDownloadPage::build() {
  const std::vector<SubscriptionDataElement>& offered = manager.getOfferedPackages();
  for (size_t i = 0; i < offered.size(); ++i) diag("upgradable[%zu].name = %s\n", i, offered[i].name.c_str());
  offers = offeredRegions(offered);
  // Leaves before the window exists, so a later close() finds nothing to undo.
  if (offers.empty()) return false;
  irr::IrrlichtDevice* device = context->getIrrlichtDevice();
  irr::gui::IGUIEnvironment* environment = device->getGUIEnvironment();
  const irr::core::dimension2du screen = device->getVideoDriver()->getScreenSize();
  const irr::s32 width = static_cast<irr::s32>(screen.Width);
  const irr::s32 height = static_cast<irr::s32>(screen.Height);
  // Covers the screen and is the parent of the page's texts, buttons, list and scroll bar, so
  // removing it in close() takes them all away.
  window = addFramelessWindow(environment, irr::core::rect<irr::s32>(0, 0, width, height), WindowDragging::FIXED, true);
  if (tracker) TrackGUIElement::attach(*tracker, environment, window, "EasyDownload");
  if (messages) {
    // The same band, from 0.14 to 0.9 of the height, holds the list and the two buttons; close()
    // gives it back.
    messages->updateNonMessageYArea(share(0.14, height), share(0.9, height));
    messages->removeMessage(&manager);
  }
  addTexts(width, height);
  addRegionList(width, height);
  // The buttons end at 0.9 of the height, where the note below them starts. With a height of 1000
  // and a recommended button height of 60 they reach from 810 to 900.
  const irr::s32 buttonTop = share(0.9, height) - static_cast<irr::s32>(1.5 * context->getRecommendedButtonHeight());
  advanced = environment->addButton(
      irr::core::rect<irr::s32>(share(0.1, width), buttonTop, share(0.4, width), share(0.9, height)), window, -1,
      L"Advanced");
  worldMap = environment->addButton(
      irr::core::rect<irr::s32>(share(0.6, width), buttonTop, share(0.9, width), share(0.9, height)), window, -1,
      L"World Map");
  step = IDLE;
  return true;
}

void RegionDownloadPage::addTexts(irr::s32 width, irr::s32 height) {
  irr::gui::IGUIEnvironment* environment = context->getIrrlichtDevice()->getGUIEnvironment();
  // Top and bottom are shares of the screen height. The first two texts end at 0.14, above the
  // list, and the note takes the strip under the buttons.
  const struct {
    const wchar_t* text;
    double top, bottom;
  } texts[] = {
      {L"Download Data:", 0.02, 0.07},
      {L"Please choose your area to download the recommended packages (scrollable list):", 0.09, 0.14},
      {L"Note: To choose arbitrary world wide packages please press the \"Advanced\" button.\nYou can also install "
       L"other packages later on via Menu -> \"Download / Manage Charts\".",
       0.9, 1.0},
  };
  for (const auto& text : texts) {
    irr::gui::IGUIStaticText* element = environment->addStaticText(
        text.text, irr::core::rect<irr::s32>(0, share(text.top, height), width, share(text.bottom, height)), false,
        true, window, -1, false);
    element->setTextAlignment(irr::gui::EGUIA_CENTER, irr::gui::EGUIA_CENTER);
  }
}

void RegionDownloadPage::addRegionList(irr::s32 width, irr::s32 height) {
  irr::gui::IGUIEnvironment* environment = context->getIrrlichtDevice()->getGUIEnvironment();
  // Ten pixels stay free above and below the list. With a height of 1000 and a recommended button
  // height of 60 it reaches from 150 to 800, and the buttons start at 810. The bottom must follow
  // buttonTop in build(), or the two overlap.
  const irr::s32 top = share(0.14, height) + 10;
  const irr::s32 bottom =
      share(0.9, height) - static_cast<irr::s32>(1.5 * context->getRecommendedButtonHeight()) - 10;
  const irr::core::rect<irr::s32> area(share(0.05, width), top, share(0.95, width), bottom);
  auto* list = new AggregateGUIElement(environment, 1.0f, 1.0f, 1.0f, 1.0f, false, false, true, {}, {}, false,
                                       kRegionListId, nullptr, window, area);
  // Stands to the right of the list, which ends at 0.95 of the width, and shares its top and
  // bottom.
  auto* bar = new ScrollBar(environment, 1.0f, false, kRegionScrollBarId, nullptr, window,
                            irr::core::rect<irr::s32>(share(0.967, width), top, share(0.983, width), bottom));
  bar->linkToScrollable(list);
  irr::gui::IGUIFont* font = environment->getSkin()->getFont();
  const irr::video::SColor textColour = environment->getSkin()->getColor(irr::gui::EGDC_BUTTON_TEXT);
  const irr::s32 style = context->skin ? context->skin->getButtonStyle("confirmation") : -1;
  for (const RegionOffer& offer : offers) {
    addRegionSpacer(environment, 0.02f, list);
    // The text is drawn at 0.65 of the font's size in a column 0.47 of the list wide, so it is
    // wrapped at full size to 0.47 / 0.65 = 0.723 of that width. A change to one of the three
    // numbers needs a change to the others.
    const std::wstring countries = makeWordWrappedText(regionDefinitions()[offer.region].countries,
                                                       static_cast<unsigned>(0.72307694 * area.getWidth()), font, false, true);
    const irr::f32 textHeight = static_cast<irr::f32>(font->getDimension(countries.c_str()).Height);
    // A row grows with its scaled text but takes at least a quarter of the list. In a list 800
    // high, text measuring 400 gives 0.65 * 400 / 800 = 0.325, while text measuring 200 gives
    // 0.1625 and is raised to 0.25.
    const irr::f32 space = std::max(0.25f, 0.65f * textHeight / static_cast<irr::f32>(area.getHeight()));
    auto* row = new AggregateGUIElement(environment, space, 1.0f, space, 1.0f, false, true, false, {}, {}, false,
                                        kRegionRowId, nullptr, nullptr, kRegionNoRect);
    list->addSubElement(row);
    // The shares of a row add up to its width: 0.01 + 0.5 + 0.01 + 0.47 + 0.01 = 1.
    addRegionSpacer(environment, 0.01f, row);
    const std::wstring label =
        makeWordWrappedText(regionButtonText(offer), static_cast<unsigned>(0.4 * area.getWidth()), font, false, true);
    AggregatableGUIElementAdapter* button = addAggregatableButton(environment, label.c_str(), 0.5f, style);
    row->addSubElement(button);
    // Clicks name the button inside the adapter as their caller, so that one is kept. One entry is
    // added per offer, in order, which makes buttons[i] belong to offers[i].
    buttons.push_back(getFirstGUIElementChild(button));
    addRegionSpacer(environment, 0.01f, row);
    row->addSubElement(new BeautifulGUIText(countries.c_str(), textColour, 0.0f, nullptr, false, true, environment,
                                            0.47f, 0, 0.65f, nullptr, nullptr, kRegionNoRect));
    addRegionSpacer(environment, 0.01f, row);
  }
}

void RegionDownloadPage::run() {
  LambdaModalContent page;
  // The second condition also ends the page when the manager is already downloading, whatever the
  // step is.
  page.done = [this] { return step == FINISHED || manager.getServiceState() == UpdateManager::DOWNLOADING; };
  page.onEvent = [this](const irr::SEvent& event) { processEvent(event); };
  page.onUpdate = [this] { stepUnderUpdateScreen(context); };
  // Laid out for the old size, the page ends; the full list under it is rebuilt for the new one.
  page.onChange = [this](bool) { step = FINISHED; };
  page.onDraw = [this] {
    ModalUpdateFrameOptions options;
    options.offerWaitText = false;
    options.pages = pages;
    drawModalUpdateFrame(context, manager, options);
  };
  runModal(modalUpdateLoop(context), page);
  close();
}

bool RegionDownloadPage::processEvent(const irr::SEvent& event) {
  if (event.EventType != irr::EET_GUI_EVENT) return false;
  // A negative result means that the event does not answer the open question; 1 is yes and other
  // results count as no.
  const int answered = updateBoxAnswer(event, question);
  if (answered >= 0) {
    answer(answered == 1);
    return true;
  }
  if (event.GUIEvent.EventType != irr::gui::EGET_BUTTON_CLICKED || !event.GUIEvent.Caller) return false;
  irr::gui::IGUIElement* caller = event.GUIEvent.Caller;
  if (caller == advanced) {
    // Ends the loop without requesting anything from the manager.
    step = FINISHED;
    return true;
  }
  if (caller == worldMap) {
    // Calling an empty function would throw; the click counts as handled either way, and the page
    // stays open.
    if (showWorldMap) showWorldMap();
    return true;
  }
  for (size_t i = 0; i < buttons.size(); ++i) {
    if (caller != buttons[i]) continue;
    chooseRegion(i);
    return true;
  }
  return false;
}

void RegionDownloadPage::chooseRegion(size_t item) {
  if (item >= offers.size()) return;
  // mark() only adds, so marks from earlier choices would otherwise be requested together with
  // this region.
  for (size_t i = 0; i < manager.getOfferedPackages().size(); ++i) manager.setSelected(i, false);
  chosen = item;
  step = IDLE;
  advance();
}

void RegionDownloadPage::answer(bool yes) {
  // Cleared before advance(), which may open the next question and store it here; cleared
  // afterwards, the new box would be forgotten and its answer not recognised.
  question = nullptr;
  const RegionOffer& offer = offers[chosen];
  // Only a no to the first question returns to the list. A no to terrain or tiles just leaves
  // those rows unmarked and goes on.
  if (!yes && step == CONFIRMING) {
    step = IDLE;
    return;
  }
  // Here step still names the question just answered, so marking has to come before advance()
  // changes it.
  if (yes && step == ASKED_TERRAIN) mark(offer.terrainRows);
  if (yes && step == ASKED_TILES) mark(offer.tilesRows);
  advance();
}

// Goes on from the current step to the next question, skipping those of kinds the offer lacks.
void RegionDownloadPage::advance() {
  const RegionOffer& offer = offers[chosen];
  if (step == IDLE) {
    return ask(L"Selected Area: " + regionDefinitions()[offer.region].label +
                   L"\nDo you want to download chart data for the selected area now?",
               CONFIRMING);
  }
  // A region with tiles but no terrain falls through to the tiles question and goes CONFIRMING,
  // ASKED_TILES, FINISHED; one with neither goes from CONFIRMING straight to FINISHED.
  if (step == CONFIRMING && !offer.terrainRows.empty()) {
    return ask(L"Do you want to download terrain data?\n(Required for Synthetic Vision and Moving Map.)\nRequired "
               L"storage: " +
                   regionSpaceText(offer.terrainSize),
               ASKED_TERRAIN);
  }
  if (step != ASKED_TILES && !offer.tilesRows.empty()) {
    return ask(L"Do you want to download OpenStreetMap tiles?\n(Recommended, chart layer for landscape details.)\n"
               L"Required storage: " +
                   regionSpaceText(offer.tilesSize),
               ASKED_TILES);
  }
  // The charts are marked last and without a question of their own, since the yes to the first
  // question covered them.
  mark(offer.chartRows);
  step = FINISHED;
  manager.requestSelectedPackages();
}

void RegionDownloadPage::mark(const std::vector<int>& rows) {
  // Rows are positions in the manager's offered packages as build() read them, so that list must
  // keep its order while the page is open.
  for (const int row : rows) manager.setSelected(static_cast<size_t>(row), true);
}

void RegionDownloadPage::ask(const std::wstring& text, Step next) {
  // Set together with the box, so that answer() can tell which question a reply belongs to.
  step = next;
  question = openUpdateBox(context->getIrrlichtDevice(), text, 0.9f, 0.9f, L"Yes", L"No");
  if (!context->skin) return;
  if (irr::gui::IGUIButton* yes = question->getPositiveButton()) yes->setID(context->skin->getButtonStyle("confirmation"));
  if (irr::gui::IGUIButton* no = question->getNegativeButton()) no->setID(context->skin->getButtonStyle("cancellation"));
}

void RegionDownloadPage::close() {
  // Both run() and the destructor come here; the second call finds no window and does nothing.
  if (!window) return;
  if (messages) messages->clearNonMessageYArea();
  window->remove();
  window = nullptr;
  // These pointers named children of the removed window. With the list empty, getRegionButton()
  // returns null.
  buttons.clear();
  advanced = worldMap = nullptr;
}
