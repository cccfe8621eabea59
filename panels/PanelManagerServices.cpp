#include "PanelManagerServices.h"

#include "Context.h"
#include "PlaceholderDetailsPanel.h"
#include "PlaceholderMainMenu.h"
#include "PlaceholderManualView.h"
#include "PlaceholderPanel.h"

PanelManagerServices::PanelManagerServices()
    : makeMainMenu([](Context* context, bool) { return new PlaceholderMainMenu(context); }),
      makeDetailsPanel([](Context* context) { return new PlaceholderDetailsPanel(context->getIrrlichtDevice()); }),
      makeAttitudeOverlay([](Context* context) { return new PlaceholderPanel(context->getIrrlichtDevice(), "AttitudeIndicator"); }),
      makeCompassOverlay([](Context* context) { return new PlaceholderPanel(context->getIrrlichtDevice(), "Compass"); }),
      makeManualView([](irr::gui::IGUIEnvironment* environment, irr::gui::IGUIElement* window,
                        const irr::core::rect<int>& rect, const std::string& file, int, int, const std::string&) {
        return new PlaceholderManualView(environment, window, rect, file);
      }) {}
