/*
 * Answers the terrain manager's questions and passes its notices on to the panels, the progress
 * page and the device. The services are looked up at the moment of each call, so panels set later
 * are picked up. Where a pointer is checked here and found null, a notice is dropped and a
 * question gets a neutral answer.
 */
#include "TerrainHost.h"

#include "FlightData.h"
#include "IPanelDisplay.h"
#include "IPanelMeshNotices.h"
#include "ISharedPanelSettings.h"
#include "ImageCall.h"
#include "UnitConverter.h"
#include "guiUtilities.h"
#include "progressPageAlone.h"

#include <IImage.h>

namespace {

// Whether a sensor stands behind the type: one that delivers it or hands out a record of it (the
// null sensor's placeholder). Before the hub loads its sensors none does.
bool hasTerrainSensor(const FlightData& flight, ISensorData::Type type) {
  const FlightData::Status& status = flight.status(type);
  return status.present || status.supported;
}

}  // namespace

// False means there is no aircraft, and the outputs are left untouched. True with recordsPresent
// false means the sensors exist but at least one record is missing; its value is then 0, so a
// caller must check the flag before using position or altitude.
bool TerrainHost::readAircraft(ChartPosition& position, double& altitude, bool& recordsPresent) {
  // Asked for on each call and not kept, since the flight data may appear only after this host was
  // made.
  const FlightData* flight = services.flight ? services.flight() : nullptr;
  if (!flight || !hasTerrainSensor(*flight, ISensorData::ALTITUDE) || !hasTerrainSensor(*flight, ISensorData::POSITION))
    return false;
  const Altitude_Data* altitudeRecord = flight->altitude();
  const Position_Data* positionRecord = flight->position();
  altitude = altitudeRecord ? altitudeRecord->altitude : 0;
  position = positionRecord ? ChartPosition{positionRecord->longitude, positionRecord->latitude} : ChartPosition{0, 0};
  recordsPresent = altitudeRecord && positionRecord;
  return true;
}

units::LengthUnit TerrainHost::distanceUnit() {
  return units::lengthUnitOf(services.units, units::DISTANCE, units::NAUTICAL_MILES);
}

void TerrainHost::onTerrainNodesDelete() {
  if (services.meshNotices) services.meshNotices->OnTerrainNodesDelete();
}

void TerrainHost::onTerrainMeshExchanged() {
  if (services.meshNotices) services.meshNotices->OnTerrainMeshExchanged();
}

void TerrainHost::onWideTerrainNodesDelete() {
  if (services.meshNotices) services.meshNotices->OnWideTerrainNodesDelete();
}

void TerrainHost::onWideTerrainMeshExchanged() {
  if (services.meshNotices) services.meshNotices->OnWideTerrainMeshExchanged();
}

// Without the notices no panel counts as valid.
bool TerrainHost::isValidPanel(IPanel* panel) { return services.meshNotices && services.meshNotices->isValidPanel(panel); }

void TerrainHost::takeImagePixels(ImageCall& call) {
  irr::video::IImage* image = call.image;
  // The pixels are addressed as 32-bit values, so an image of another format leaves pixels and
  // size in the call unchanged.
  if (image->getColorFormat() != irr::video::ECF_A8R8G8B8) return;
  // The address is kept beyond the unlock, so it can be used only as long as the image and its
  // buffer exist.
  call.pixels = static_cast<uint32_t*>(image->lock());
  image->unlock();
  call.width = image->getDimension().Width;
  call.height = image->getDimension().Height;
}

void TerrainHost::deliverTerrainImage(const ImageCall& call) {
  call.caller->OnTerrainImageResult(call.first, call.second, call.image, call.allUndefined, call.minimumHeight,
                                    call.averageHeight, call.maximumHeight);
}

void TerrainHost::hideScreensForPreparation() { showProgressPageAlone(services.progress, services.display); }

void TerrainHost::showScreensAfterPreparation() { endProgressPageAlone(services.progress, services.display); }

void TerrainHost::showState(const wchar_t* text) {
  // The leading :: is needed: inside the class the member of the same name hides the free
  // function.
  if (services.device) ::showState(services.device, text);
}

int TerrainHost::terrainDetailLevel() const { return services.shared ? services.shared->getTerrainDetailLevel() : 0; }
