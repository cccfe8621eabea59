/*
 * Carries a MapPanelOptions record into the elements of a window and builds a new record from what
 * they hold. load and read walk the same table of check boxes, so a flag entered there is both
 * shown and taken back. Between open and read the elements themselves hold the values, as no copy
 * of the opened record is kept.
 */
#include "MapOptionsWindow.h"

#include "Context.h"
#include "convertTo.h"

#include <IGUIComboBox.h>
#include <IGUIStaticText.h>

#include <cmath>

namespace {

// The check boxes of the flag options, by layout id.
struct FlagBox {
  const char* id;
  // A pointer to member, so that one loop can reach any flag as options.flags.*flag.
  bool MapOptionFlags::*flag;
};
// A flag without a row here would keep its default in the record that read() returns, whatever was
// loaded. The order of the rows has no effect.
constexpr FlagBox FLAG_BOXES[] = {
    {"cterrain", &MapOptionFlags::terrainEnable},
    {"clowObstacles", &MapOptionFlags::lowObstacles},
    {"cchartElements", &MapOptionFlags::chartElements},
    {"cdescriptions", &MapOptionFlags::descriptions},
    {"cprivateAirports", &MapOptionFlags::privateAirports},
    {"cheliports", &MapOptionFlags::heliports},
    {"cglider", &MapOptionFlags::glider},
    {"cclosed", &MapOptionFlags::closed},
    {"ctaxiways", &MapOptionFlags::taxiways},
    {"chighways", &MapOptionFlags::highways},
    {"crailways", &MapOptionFlags::railways},
    {"cwater", &MapOptionFlags::water},
    {"ccoastline", &MapOptionFlags::coastlines},
    {"cborder", &MapOptionFlags::countryborders},
    {"cpois", &MapOptionFlags::pois},
    {"csucceedingProcedures", &MapOptionFlags::succeedingProcedures},
    {"clowIFR", &MapOptionFlags::lowIFR},
    {"chighIFR", &MapOptionFlags::highIFR},
    {"cairways", &MapOptionFlags::airways},
    {"cairspaces", &MapOptionFlags::airspaces},
    {"cirrelevant", &MapOptionFlags::irrelevant},
    {"cmarks", &MapOptionFlags::marks},
    {"ccities", &MapOptionFlags::cities},
    {"cpeaks", &MapOptionFlags::peaks},
};

// Shown only while "Chart elements" is ticked.
constexpr const char* CHART_ELEMENT_DETAILS[] = {"cdescriptions", "cprivateAirports", "cheliports", "cclosed",
                                                 "cglider",       "ctaxiways",        "chighways",  "crailways",
                                                 "cwater",        "ccoastline",       "cborder"};

// Indexed by IMap2D::BgType, so the order must follow the enum up to AUTO.
constexpr const wchar_t* BACKGROUND_ENTRIES[] = {L"VFR", L"Low IFR", L"High IFR", L"None", L"Auto"};

constexpr int SMALLEST_PERCENT = 10;
constexpr int PERCENT_STEP = 10;

// A null element is skipped, so load() can pass on the result of a lookup unchecked.
void setText(irr::gui::IGUIElement* element, const std::wstring& text) {
  if (element) element->setText(text.c_str());
}

}  // namespace

MapOptionsWindow::MapOptionsWindow(Context* context, int width, int height)
    : APanelOptionsWindow(context, context->portrait ? "media/GUI/2dmapoptions_portrait.gui" : "media/GUI/2dmapoptions.gui",
                          width, height) {
  minusButton = getElement("btextsizeminus");
  plusButton = getElement("btextsizeplus");
  currentTextSize = static_cast<irr::gui::IGUIStaticText*>(getElement("tcurrenttextsize"));
  irr::gui::IGUIElement* combo = getElement("cbackground");
  // Without a combo box under this id, background stays null: load() then skips it and read()
  // reports kind 0. The return leaves the constructor, so set-up that doesn't concern the box
  // belongs above it.
  if (!combo || combo->getType() != irr::gui::EGUIET_COMBO_BOX) return;
  background = static_cast<irr::gui::IGUIComboBox*>(combo);
  // The position in the list doubles as the kind in load() and read(), so the layout's box must
  // bring no entries of its own.
  for (int kind = 0; kind <= IMap2D::AUTO; ++kind) background->addItem(BACKGROUND_ENTRIES[kind], kind);
  background->setSelected(0);
}

void MapOptionsWindow::open(const MapPanelOptions& options) {
  show();
  load(options);
  // Has to follow load(), as it goes by the ticks set there.
  applyVisibility();
}

void MapOptionsWindow::load(const MapPanelOptions& options) {
  tick("cnose", options.drawNose);
  setText(getElement("enose"), convertToWString(options.noseLength));
  for (const FlagBox& box : FLAG_BOXES) tick(box.id, options.flags.*box.flag);
  setText(getElement("eairspaces"), convertToWString(options.airspacesBelow));
  setText(getElement("etraffic"), convertToWString(options.trafficFilterAlt));
  if (background) background->setSelected(options.bgType);
  // The label holds whole percents, and read() takes the size from it: 1.234 is shown as "123%"
  // and comes back as 1.23.
  setText(currentTextSize, percentText(options.textSize));
}

void MapOptionsWindow::showIf(const char* id, bool shown) const {
  if (irr::gui::IGUIElement* element = getElement(id)) element->setVisible(shown);
}

void MapOptionsWindow::applyVisibility() {
  showIf("clowObstacles", ticked("cterrain"));
  showIf("enose", ticked("cnose"));
  const bool chartElements = ticked("cchartElements");
  for (const char* id : CHART_ELEMENT_DETAILS) showIf(id, chartElements);
  // Airways belong to both IFR levels, so either tick is enough to offer them.
  showIf("cairways", ticked("clowIFR") || ticked("chighIFR"));
}

// Gives 0 when the layout lacks the element. The text size label ends in "%", so ownButtonClicked
// relies on the conversion taking the number in front of it.
int MapOptionsWindow::leadingInt(const char* id) const {
  const irr::gui::IGUIElement* element = getElement(id);
  return element ? convertWStringTo<int>(element->getText()) : 0;
}

// True tells the caller that the click was one of the text size buttons. The step starts from the
// label's text, so repeated clicks add up: "125%" becomes "135%", then "145%".
bool MapOptionsWindow::ownButtonClicked(const irr::gui::IGUIElement* caller) {
  if (caller != minusButton && caller != plusButton) return false;
  setText(currentTextSize, convertToWString(steppedPercent(leadingInt("tcurrenttextsize"), caller == plusButton)) + L"%");
  return true;
}

MapPanelOptions MapOptionsWindow::read() const {
  MapPanelOptions options;
  options.drawNose = ticked("cnose");
  // The field accepts free typing, so the length is limited here: 5000 becomes 1000.
  options.noseLength = drawableNoseLength(leadingInt("enose"));
  for (const FlagBox& box : FLAG_BOXES) options.flags.*box.flag = ticked(box.id);
  options.textSize = currentTextSize ? convertWStringTo<float>(currentTextSize->getText()) / 100.0f : 0.0f;
  options.airspacesBelow = leadingInt("eairspaces");
  options.trafficFilterAlt = leadingInt("etraffic");
  const int selected = background ? background->getSelected() : 0;
  // getSelected() gives -1 when nothing is selected; that and any position past AUTO become kind 0
  // before the cast.
  options.bgType = static_cast<IMap2D::BgType>(selected >= 0 && selected <= IMap2D::AUTO ? selected : 0);
  return options;
}

std::wstring MapOptionsWindow::percentText(float textSize) {
  return convertToWString(static_cast<long>(std::lround(textSize * 100.0f))) + L"%";
}

int MapOptionsWindow::steppedPercent(int percent, bool up) {
  const int stepped = up ? percent + PERCENT_STEP : percent - PERCENT_STEP;
  // The limit also holds on the way up: 15 down gives 5 and so 10, and a label read as 0 goes up
  // to 10.
  return stepped < SMALLEST_PERCENT ? SMALLEST_PERCENT : stepped;
}
