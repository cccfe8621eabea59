/*
 * Carries a request for the dialog through to a changed flight plan. ask() stores the request,
 * openAsked() takes it up, and newProcedure() builds the layout, binds the search to it and runs
 * the modal loop until onGUIEvent() gives a final answer. Cancel, Help and Next are settled here;
 * other GUI events go to the search. When the screen changes, the loop calls rebuild(), which puts
 * a new layout under the running search. Both elements and the search's copy of it point into the
 * layout's window, so they have to be renewed or cleared before that window goes.
 */
#include "ProcedureWindow.h"

#include "BeautifulListBox.h"
#include "Context.h"
#include "IChart.h"
#include "IModalForms.h"
#include "IPanelMessages.h"
#include "ProcedureDialogLoop.h"
#include "ProcedureLayoutWindow.h"
#include "ProcedureManager.h"
#include "SearchBoxHandler.h"
#include "diagnostics.h"
#include "textWrapping.h"

#include <IGUIButton.h>
#include <IGUICheckBox.h>
#include <IGUIEditBox.h>
#include <IGUIEnvironment.h>
#include <IGUISkin.h>
#include <IGUIStaticText.h>
#include <IGUIWindow.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

using namespace irr;

namespace {

// Also the number with which the search says that nothing was added, so the search's result must
// not be passed on as the dialog's answer.
constexpr int CLOSED = 0;
// Has to stay 1, the value the search's handleEvent() returns once a direct is in the plan.
constexpr int ADDED = 1;
const char* const HELP_PAGE = "ProcedureDialog.hti";

core::rect<int> screenOf(Context* context) {
  const core::dimension2du size = context->getIrrlichtDevice()->getVideoDriver()->getScreenSize();
  return {0, 0, static_cast<int>(size.Width), static_cast<int>(size.Height)};
}

}  // namespace

ProcedureWindow::ProcedureWindow(ProcedureWindowServices services)
    : services(std::move(services)), elements(std::make_unique<SearchBoxElements>()) {}

ProcedureWindow::~ProcedureWindow() = default;

// On a missing id this returns before elements is written, while layout already holds the new
// window. The callers therefore clear elements themselves.
bool ProcedureWindow::build() {
  Context* context = services.context;
  const core::rect<int> screen = screenOf(context);
  layout = std::make_unique<ProcedureLayoutWindow>(context, "procedures", screen);
  if (!layout->provides({"edest", "tdistbearing", "cpos", "brecent", "bnrst", "bdirect", "tprocedures", "bcancel",
                         "bhelp", "bnext", "bintermediate"}))
    return false;
  gui::IGUIEnvironment* environment = context->getIrrlichtDevice()->getGUIEnvironment();
  // The lists are no elements of the layout file, which only reserves a special rectangle for
  // each; they are made here to fit it.
  const auto list = [&](const char* id) {
    auto* box = new BeautifulListBox(environment, 2, 4, 10, 5, 0, layout->getWindow(), layout->special(id), -1, false);
    box->setItemHeight(context->getRecommendedButtonHeight());
    return box;
  };
  SearchBoxElements& elements = *this->elements;
  elements.edit = layout->get<gui::IGUIEditBox>("edest");
  elements.destinations = list("sdest");
  elements.distanceText = layout->get<gui::IGUIStaticText>("tdistbearing");
  elements.position = layout->get<gui::IGUICheckBox>("cpos");
  elements.recent = layout->get<gui::IGUIButton>("brecent");
  elements.nearest = layout->get<gui::IGUIButton>("bnrst");
  elements.direct = layout->get<gui::IGUIButton>("bdirect");
  elements.procedures = list("sprocedures");
  elements.intermediate = layout->get<gui::IGUIButton>("bintermediate");
  previewBox = layout->special("previewBox");
  gui::IGUIFont* font = environment->getSkin()->getFont();
  breakGUIElementText(elements.intermediate, font, 0.04f, true, true);
  layout->styleButton("bintermediate", "intermediateNormal");
  layout->styleButton("bdirect", "directNormal");
  layout->styleButton("bcancel", "cancellation");
  layout->styleButton("bnext", "confirmation");
  // The label wraps at nine tenths of the check box: one 300 pixels wide breaks its lines at 270.
  const unsigned labelWidth = static_cast<unsigned>(elements.position->getRelativePosition().getWidth() * 0.9);
  elements.position->setText(makeWordWrappedText(elements.position->getText(), labelWidth, font, false, true).c_str());
  return true;
}

bool ProcedureWindow::newProcedure(IChartElement* element, int index, bool keepSelection) {
  // Only these three are required. Messages, forms and pages may be null, and the chart function
  // may be empty.
  if (!services.context || !services.search || !services.procedures) return false;
  *elements = SearchBoxElements();
  if (!build()) return false;
  services.search->init(element, index, *elements, keepSelection);
  IPanelMessages* messages = services.messages;
  // The former setting is kept and put back after the loop, so messages that were already off stay
  // off.
  const bool acceptedMessages = messages && messages->isAcceptMessagesEnabled();
  if (messages) messages->setAcceptMessagesEnabled(false);
  visible = true;
  ProcedureDialogLoop loop(services.context, services.pages, services.forms);
  const int answer = loop.run(
      layout->getWindow(), screenOf(services.context), layout->get<gui::IGUIButton>("bcancel"),
      [this](const SEvent::SGUIEvent& event) { return onGUIEvent(event); }, CLOSED, [this] { drawOverGUI(); },
      [this](gui::IGUIElement* focus) { return rebuild(focus); });
  visible = false;
  if (messages) messages->setAcceptMessagesEnabled(acceptedMessages);
  // The search lets go of its elements before the layout that owns their window is destroyed.
  services.search->unbind();
  layout.reset();
  *elements = SearchBoxElements();
  return answer == ADDED;
}

void ProcedureWindow::ask(IChartElement* element, int index, bool keepSelection) {
  // One dialog at a time: what is asked from under a running one would open it again after it.
  if (visible) return;
  // Only the fact that there was an element is stored, not its pointer, which may no longer be
  // valid when the main loop gets to the request.
  asked = Asked{element != nullptr, index, keepSelection};
}

bool ProcedureWindow::openAsked() {
  if (!asked) return false;
  // Taken out before the dialog runs, because newProcedure() returns only when the dialog has
  // closed. The request is spent even if its chart element is gone.
  const Asked request = *asked;
  asked.reset();
  if (!request.withElement) return newProcedure(nullptr, request.index, request.keepSelection);
  IChart* chart = services.chart ? services.chart() : nullptr;
  IChartElement* element = chart ? chart->getChartElement(request.index) : nullptr;
  if (!element) {
    diag("procedure window: chart element %i is gone, not opened\n", request.index);
    return false;
  }
  return newProcedure(element, request.index, request.keepSelection);
}

// focus: what had the focus while the change was pending; applying it lays the pages out anew,
// which moves the focus away from the name box the pilot was typing into.
ProcedureDialogLoop::Rebuilt ProcedureWindow::rebuild(gui::IGUIElement* focus) {
  // The old window stays until what the pilot typed and chose in it has gone over to the new one.
  const std::unique_ptr<ProcedureLayoutWindow> old = std::move(layout);
  gui::IGUIEnvironment* environment = services.context->getIrrlichtDevice()->getGUIEnvironment();
  // Compared before build(), which overwrites elements->edit with the new name box. The focus
  // pointer is only compared, never followed.
  const bool typing = elements->edit && focus == elements->edit;
  // The old window goes when this method returns, so a failed build must not leave the search
  // bound to it. The empty result has no window, which makes the loop close the dialog.
  if (!build()) {
    services.search->unbind();
    *elements = SearchBoxElements();
    return {};
  }
  // Copies out of the old elements, so it needs them still alive and elements already filled with
  // the new ones.
  services.search->rebind(*elements);
  if (typing) environment->setFocus(elements->edit);
  return {layout->getWindow(), screenOf(services.context), layout->get<gui::IGUIButton>("bcancel")};
}

void ProcedureWindow::drawOverGUI() {
  if (!services.forms || !services.forms->isManualVisible()) services.search->renderPreview(previewBox);
}

gui::IGUIElement* ProcedureWindow::getElement(const char* id) const { return layout ? layout->element(id) : nullptr; }

int ProcedureWindow::onGUIEvent(const SEvent::SGUIEvent& event) {
  if (event.EventType == gui::EGET_BUTTON_CLICKED) {
    if (event.Caller == layout->element("bcancel")) return CLOSED;
    if (event.Caller == layout->element("bhelp")) {
      // A second loop nested in the running one; when the pilot leaves the page, GO_ON lets the
      // outer dialog continue.
      ProcedureDialogLoop(services.context, services.pages, services.forms).showHelp(HELP_PAGE);
      return ProcedureDialogLoop::GO_ON;
    }
    if (event.Caller == layout->element("bnext")) return setUpSelectedProcedure();
  }
  // The loop hands over the bare GUI part, but the search takes a whole event and ignores those
  // not typed as GUI events.
  SEvent whole;
  whole.EventType = EET_GUI_EVENT;
  whole.GUIEvent = event;
  if (services.search->handleEvent(whole) != ADDED) return ProcedureDialogLoop::GO_ON;
  // Called only after something was added, so a destination merely looked at does not enter the
  // recent ones. It reads the choice from the list and must run while the search is still bound.
  services.search->finish();
  return ADDED;
}

int ProcedureWindow::setUpSelectedProcedure() {
  IndicatedProcedure* selected = services.search->getSelectedProcedure();
  if (!selected || !selected->factory) return ProcedureDialogLoop::GO_ON;
  // A copy, because the pointer leads into the search's offers, which are thrown away at each
  // recalculation.
  IndicatedProcedure offer = *selected;
  IChart* chart = services.chart ? services.chart() : nullptr;
  IChartElement* element = chart ? chart->getChartElement(offer.chartIndex) : nullptr;
  // The set-up's dialog closes on a change of the screen; this window is rebuilt only once it has.
  services.context->grabResizeLock();
  const int setup = offer.factory->setup(offer, element);
  services.context->dropResizeLock();
  // Leaving the set-up without a procedure returns the pilot to this dialog, with neither the plan
  // nor the recent destinations touched here.
  if (setup == IProcedureFactory::NO_PROCEDURE) return ProcedureDialogLoop::GO_ON;
  services.search->finish();
  services.procedures->insertNewProcedure(offer.factory->Create(), setup);
  return ADDED;
}
