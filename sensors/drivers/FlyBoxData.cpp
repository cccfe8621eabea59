/*
 * Holds one preallocated record per served type and passes new ones to another set by swapping
 * pointers. It takes no lock itself: FlyBoxConnection does the swaps that involve its shared set
 * under its mutex.
 */
#include "FlyBoxData.h"

#include "Acceleration_Data.h"
#include "AirSpeed_Data.h"
#include "Altitude_Data.h"
#include "Attitude_Data.h"
#include "GPS_Data.h"
#include "GroundSpeed_Data.h"
#include "Heading_Data.h"
#include "Position_Data.h"
#include "Pressure_Data.h"
#include "TurnRate_Data.h"
#include "VerticalSpeed_Data.h"

FlyBoxData::FlyBoxData() {
  records[ISensorData::GPS].reset(new GPS_Data());
  records[ISensorData::ATTITUDE].reset(new Attitude_Data());
  records[ISensorData::HEADING].reset(new Heading_Data());
  records[ISensorData::ACCELERATION].reset(new Acceleration_Data());
  records[ISensorData::POSITION].reset(new Position_Data());
  records[ISensorData::ALTITUDE].reset(new Altitude_Data());
  records[ISensorData::GROUND_SPEED].reset(new GroundSpeed_Data());
  records[ISensorData::VERTICAL_SPEED].reset(new VerticalSpeed_Data());
  records[ISensorData::TURN_RATE].reset(new TurnRate_Data());
  records[ISensorData::AIR_SPEED].reset(new AirSpeed_Data());
  records[ISensorData::OUTSIDE_PRESSURE].reset(new Pressure_Data(-300, false, 0));
}

ISensorData* FlyBoxData::get(ISensorData::Type type) const {
  // The lower bound keeps a negative type from becoming a huge index in the cast.
  return type >= 0 && type < ISensorData::TYPE_COUNT ? records[static_cast<size_t>(type)].get() : nullptr;
}

bool FlyBoxData::isNew(ISensorData::Type type) const {
  return type >= 0 && type < ISensorData::TYPE_COUNT && fresh[static_cast<size_t>(type)];
}

bool FlyBoxData::handOverNewTo(FlyBoxData& to) {
  bool any = false;
  for (size_t i = 0; i < records.size(); ++i) {
    if (!fresh[i]) continue;
    // The receiver's old record comes back for reuse, even if nobody read it: of two fixes handed
    // on before the sensor collects, only the second survives. Writers must therefore set every
    // field afresh.
    std::swap(records[i], to.records[i]);
    fresh[i] = false;
    to.fresh[i] = true;
    any = true;
  }
  return any;
}
