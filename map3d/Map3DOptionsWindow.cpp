/*
 * Moves the view's options between a Map3DShownOptions and the tick boxes of the options window.
 * One table ties each chart-element box to its filter flag, and open and read both walk it, so the
 * two directions cannot drift apart. The result reaches the view only when a caller takes it from
 * read.
 */
#include "Map3DOptionsWindow.h"

#include <utility>

namespace {

using Flag = bool IMap3D::Options::*;

// Each id must match a box in the layout. A new filter flag needs just a row here to be both shown
// and read back.
const std::pair<const char*, Flag> FILTER_BOXES[] = {
    {"cterrain", &IMap3D::Options::terrain},   {"clowObstacles", &IMap3D::Options::lowObstacles},
    {"cprivateAirports", &IMap3D::Options::privateAirports}, {"cheliports", &IMap3D::Options::heliports},
    {"cglider", &IMap3D::Options::glider},     {"cclosed", &IMap3D::Options::closed},
    {"clowIFR", &IMap3D::Options::lowIFR},     {"chighIFR", &IMap3D::Options::highIFR},
    {"cstandAlone", &IMap3D::Options::standAlone}};

constexpr const char* TRUE_MAG_BOX = "crenderTrueMagHeading";
constexpr const char* TRUE_AIRSPEED_BOX = "ctrueairspeed";
constexpr const char* TUNNEL_BOX = "ctunnel";

}  // namespace

Map3DOptionsWindow::Map3DOptionsWindow(Context* context, int width, int height)
    : APanelOptionsWindow(context, "media/GUI/3dmapoptions.gui", width, height) {}

void Map3DOptionsWindow::open(const Map3DShownOptions& options) {
  show();
  for (const auto& [id, flag] : FILTER_BOXES) tick(id, options.filter.elements.*flag);
  tick(TRUE_MAG_BOX, options.renderTrueMagHeading);
  tick(TRUE_AIRSPEED_BOX, options.renderTrueAirspeed);
  tick(TUNNEL_BOX, options.filter.renderTunnel);
}

Map3DShownOptions Map3DOptionsWindow::read() const {
  Map3DShownOptions options;
  for (const auto& [id, flag] : FILTER_BOXES) options.filter.elements.*flag = ticked(id);
  options.renderTrueMagHeading = ticked(TRUE_MAG_BOX);
  options.renderTrueAirspeed = ticked(TRUE_AIRSPEED_BOX);
  options.filter.renderTunnel = ticked(TUNNEL_BOX);
  return options;
}
