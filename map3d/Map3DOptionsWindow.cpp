#include "Map3DOptionsWindow.h"

#include "Context.h"
#include "EventReceiver.h"
#include "GUI.h"
#include "IniFile.h"
#include "Skin.h"
#include "assetFiles.h"

#include <IGUIButton.h>
#include <IGUICheckBox.h>
#include <IGUIEnvironment.h>
#include <IGUIWindow.h>
#include <IrrlichtDevice.h>

namespace {

using Flag = bool IMap3D::Options::*;

const std::pair<const char*, Flag> FILTER_BOXES[] = {
    {"cterrain", &IMap3D::Options::terrain},   {"clowObstacles", &IMap3D::Options::lowObstacles},
    {"cprivateAirports", &IMap3D::Options::privateAirports}, {"cheliports", &IMap3D::Options::heliports},
    {"cglider", &IMap3D::Options::glider},     {"cclosed", &IMap3D::Options::closed},
    {"clowIFR", &IMap3D::Options::lowIFR},     {"chighIFR", &IMap3D::Options::highIFR},
    {"cstandAlone", &IMap3D::Options::standAlone}};

constexpr const char* TRUE_MAG_BOX = "crenderTrueMagHeading";
constexpr const char* TRUE_AIRSPEED_BOX = "ctrueairspeed";
constexpr const char* TUNNEL_BOX = "ctunnel";

irr::gui::IGUICheckBox* checkBox(irr::gui::IGUIElement* element) {
  return element && element->getType() == irr::gui::EGUIET_CHECK_BOX ? static_cast<irr::gui::IGUICheckBox*>(element)
                                                                       : nullptr;
}

}  // namespace

Map3DOptionsWindow::Map3DOptionsWindow(Context* ctx, int width, int height) : context(ctx) {
  IniFile layoutFile;
  irr::IrrlichtDevice* device = context->getIrrlichtDevice();
  readIniWithAssetSupport(device->getFileSystem(), context->getPath("media/GUI/3dmapoptions.gui"), layoutFile);
  irr::gui::IGUIEnvironment* environment = device->getGUIEnvironment();
  window = addWindowForRatio(environment, &layoutFile, {0, 0, width, height}, false, nullptr, -1);
  window->getCloseButton()->setVisible(false);
  window->setDrawTitlebar(false);
  window->setDraggable(false);
  const irr::core::recti extent = window->getRelativePosition();
  layout = std::make_unique<GUI>(environment, &layoutFile, irr::core::recti(0, 0, extent.getWidth(), extent.getHeight()),
                                 window, true);
  if (context->skin) {
    // The ids choose the skin's look of the roles.
    const irr::s32 cancellation = context->skin->getButtonStyle("cancellation");
    const irr::s32 confirmation = context->skin->getButtonStyle("confirmation");
    if (irr::gui::IGUIElement* cancel = getElement("boptCancel")) cancel->setID(cancellation);
    if (irr::gui::IGUIElement* ok = getElement("boptOk")) ok->setID(confirmation);
    if (irr::gui::IGUIElement* all = getElement("bapplyall")) all->setID(confirmation);
  }
  window->setVisible(false);
}

Map3DOptionsWindow::~Map3DOptionsWindow() {
  layout.reset();
  window->remove();
}

irr::gui::IGUIElement* Map3DOptionsWindow::getElement(const std::string& id) const { return layout->getElement(id); }

void Map3DOptionsWindow::open(const Map3DShownOptions& options) {
  window->setVisible(true);
  irr::gui::IGUIElement* cancel = getElement("boptCancel");
  if (context->eventReceiver && cancel && cancel->getType() == irr::gui::EGUIET_BUTTON) {
    context->eventReceiver->setBackButton(static_cast<irr::gui::IGUIButton*>(cancel));
  }
  context->getIrrlichtDevice()->getGUIEnvironment()->setFocus(window);
  for (const auto& [id, flag] : FILTER_BOXES) tick(id, options.filter.elements.*flag);
  tick(TRUE_MAG_BOX, options.renderTrueMagHeading);
  tick(TRUE_AIRSPEED_BOX, options.renderTrueAirspeed);
  tick(TUNNEL_BOX, options.filter.renderTunnel);
}

void Map3DOptionsWindow::hide() { window->setVisible(false); }

bool Map3DOptionsWindow::isVisible() const { return window->isVisible(); }

Map3DOptionsWindow::Action Map3DOptionsWindow::buttonClicked(const irr::gui::IGUIElement* caller) {
  if (!caller) return Action::NONE;
  if (caller == getElement("boptCancel")) {
    hide();
    return Action::CANCEL;
  }
  if (caller == getElement("boptHelp")) return Action::HELP;
  if (caller == getElement("boptOk")) return Action::STORE;
  if (caller == getElement("bapplyall")) return Action::STORE_FOR_ALL;
  return Action::NONE;
}

Map3DShownOptions Map3DOptionsWindow::read() const {
  Map3DShownOptions options;
  for (const auto& [id, flag] : FILTER_BOXES) options.filter.elements.*flag = ticked(id);
  options.renderTrueMagHeading = ticked(TRUE_MAG_BOX);
  options.renderTrueAirspeed = ticked(TRUE_AIRSPEED_BOX);
  options.filter.renderTunnel = ticked(TUNNEL_BOX);
  return options;
}

bool Map3DOptionsWindow::ticked(const char* id) const {
  const irr::gui::IGUICheckBox* box = checkBox(getElement(id));
  return box && box->isChecked();
}

void Map3DOptionsWindow::tick(const char* id, bool on) const {
  if (irr::gui::IGUICheckBox* box = checkBox(getElement(id))) box->setChecked(on);
}
