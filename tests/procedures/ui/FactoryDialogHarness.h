#ifndef VANTREL_TEST_FACTORYDIALOGHARNESS_H
#define VANTREL_TEST_FACTORYDIALOGHARNESS_H

// A procedure factory's dialog on a NULL device of 1200 x 800 with the program's layouts, a chart of
// real records and a flight that delivers position and heading; a scripted system step plays the
// pilot's part.

#include "Context.h"
#include "EventReceiver.h"
#include "GeneralProcedureFactory.h"
#include "HomePaths.h"
#include "ScriptedDialogScreen.h"
#include "ScriptedFlight.h"
#include "TempDir.h"
#include "panels/ScriptedSteps.h"
#include "procedures/AirportChart.h"
#include "widgets/InputEvents.h"

#include <IGUIElement.h>
#include <IGUIEnvironment.h>
#include <irrlicht.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class FactoryDialogHarness : public ScriptedDialogScreen {
 public:
  FactoryDialogHarness() : media(sourceDir()) {
    context->pathResolver = &media;
  }

  ProcedureFactoryServices services() {
    ProcedureFactoryServices made;
    made.context = context.get();
    made.flight = flight.data();
    made.chart = [this]() -> IChartElementSource* { return chart.chart.get(); };
    made.tellPilot = [this](const std::wstring& text) { told.push_back(text); };
    made.messages = &messages;
    return made;
  }

  std::function<void()> send(irr::gui::EGUI_EVENT_TYPE type, std::function<irr::gui::IGUIElement*()> element) {
    return [this, type, element] { receiver->OnEvent(guiEvent(type, element())); };
  }
  // Whether some element of the GUI shows the text (a message box's, say).
  bool showsText(const std::wstring& text, irr::gui::IGUIElement* from = nullptr) const {
    if (!from) from = device->getGUIEnvironment()->getRootGUIElement();
    if (from->isVisible() && from->getText() && text == from->getText()) return true;
    for (irr::gui::IGUIElement* child : from->getChildren()) {
      if (showsText(text, child)) return true;
    }
    return false;
  }
  // Offers the factory's first procedure at the element and runs its dialog, one step per pass; the
  // script must end it.
  int setUp(IProcedureFactory& factory, int index, std::vector<std::function<void()>> steps, size_t offer = 0) {
    IChartElement* element = chart.chart->getChartElement(index);
    std::list<IndicatedProcedure> offers = factory.getPossibleProcedures(element, index);
    if (offers.size() <= offer) {
      ADD_FAILURE() << "no offer " << offer;
      return -1;
    }
    IndicatedProcedure chosen = *std::next(offers.begin(), static_cast<long>(offer));
    script.start(std::move(steps));
    const int result = factory.setup(chosen, element);
    EXPECT_EQ(script.overrun, 0) << "the script did not leave the dialog";
    return result;
  }

  HomePaths media;
  // A folder of the test's own.
  TempDir tmp;
  AirportChart chart;
  ScriptedFlight flight;
  ShownMessages messages;
  std::vector<std::wstring> told;
};

#endif
