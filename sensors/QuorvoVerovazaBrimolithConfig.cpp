/*
 * Describes the unit as a profile and, when it is chosen, passes two checks before storing the
 * sensor: the flight-state factory must exist and the unit must connect.
 */
#include "QuorvoVerovazaBrimolithConfig.h"

#include "IProfileEnvironment.h"
#include "IniFile.h"
#include "configProfiles.h"

QuorvoVerovazaBrimolithConfig::QuorvoVerovazaBrimolithConfig(SensorManager* sensorHub, IProfileEnvironment* environment)
    : AConfigProfile(sensorHub, environment, L"Quorvo Verovaza Brimolith",
                     std::wstring(L"The Quorvo Verovaza Brimolith has the following features:\n\n- GNSS (GPS,Galileo,GLONASS,BeiDou,QZSS) receiver with WAAS/EGNOS/MSAS/GAGAN\n- AHRS (Attitude and Heading Reference System)\n- ADS-B reception (traffic and weather)\n- ILS reception (Localizer and Glideslope)\n\nIt can be used fully independent of built in avionics and is specifically made for this application \"") + PRODUCT_TITLE + L"\",\n",
                     "media/brimolithIcon.png") {}

bool QuorvoVerovazaBrimolithConfig::OnConfigChosen(IniFile* ini) {
  // A negative result means no such factory; testing it first avoids connecting to a unit that
  // could not be used.
  if (requireFactory(FLIGHT_STATE_FACTORY) < 0) return false;
  if (!environment->connectFirstGenerationUnit()) return false;
  // The outcome of writing the section decides whether the choice succeeds.
  return writeFlightStateSensor(ini, "BRIMOLITH");
}
