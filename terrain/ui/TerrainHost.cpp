#include "TerrainHost.h"

#include "Altitude_Data.h"
#include "ImageCall.h"
#include "PanelManager.h"
#include "Position_Data.h"
#include "SensorManager.h"
#include "UnitConverter.h"
#include "guiUtilities.h"
#include "progressPageAlone.h"

bool TerrainHost::readAircraft(ChartPosition& position, double& altitude, bool& recordsPresent) {
  SensorManager* sensors = services.sensors ? services.sensors() : nullptr;
  ISensor* altitudeSensor = sensors ? sensors->getDefaultSensor(ISensorData::ALTITUDE) : nullptr;
  ISensor* positionSensor = sensors ? sensors->getDefaultSensor(ISensorData::POSITION) : nullptr;
  if (!altitudeSensor || !positionSensor) return false;
  const auto* altitudeRecord = static_cast<Altitude_Data*>(altitudeSensor->getData(ISensorData::ALTITUDE));
  const auto* positionRecord = static_cast<Position_Data*>(positionSensor->getData(ISensorData::POSITION));
  altitude = altitudeRecord ? altitudeRecord->altitude : 0;
  position = positionRecord ? ChartPosition{positionRecord->longitude, positionRecord->latitude} : ChartPosition{0, 0};
  recordsPresent = altitudeRecord && positionRecord;
  return true;
}

units::LengthUnit TerrainHost::distanceUnit() {
  return units::lengthUnitOf(services.units, units::DISTANCE, units::NAUTICAL_MILES);
}

void TerrainHost::onTerrainNodesDelete() {
  if (services.panels) services.panels->OnTerrainNodesDelete();
}

void TerrainHost::onTerrainMeshExchanged() {
  if (services.panels) services.panels->OnTerrainMeshExchanged();
}

void TerrainHost::onWideTerrainNodesDelete() {
  if (services.panels) services.panels->OnWideTerrainNodesDelete();
}

void TerrainHost::onWideTerrainMeshExchanged() {
  if (services.panels) services.panels->OnWideTerrainMeshExchanged();
}

bool TerrainHost::isValidPanel(IPanel* panel) { return services.panels && services.panels->isValidPanel(panel); }

void TerrainHost::deliverTerrainImage(const ImageCall& call) {
  call.caller->OnTerrainImageResult(call.first, call.second, call.image, call.allUndefined, call.minimumHeight,
                                    call.averageHeight, call.maximumHeight);
}

void TerrainHost::hideScreensForPreparation() { showProgressPageAlone(services.progress, services.panels); }

void TerrainHost::showScreensAfterPreparation() { endProgressPageAlone(services.progress, services.panels); }

void TerrainHost::showState(const wchar_t* text) {
  if (services.device) ::showState(services.device, text);
}

int TerrainHost::terrainDetailLevel() const { return services.panels ? services.panels->getTerrainDetailLevel() : 0; }
