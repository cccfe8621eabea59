#ifndef VANTREL_COMGPSRECEIVER_H
#define VANTREL_COMGPSRECEIVER_H

#include "ASerialSensor.h"
#include "Altitude_Data.h"
#include "GPS_Data.h"
#include "GroundSpeed_Data.h"
#include "Heading_Data.h"
#include "NMEAParser.h"
#include "Position_Data.h"
#include "SampleList.h"
#include "TurnRate_Data.h"
#include "VerticalSpeed_Data.h"

#include <memory>
#include <string>
#include <vector>

// A GPS receiver that sends NMEA 0183 sentences over a serial port. Every accepted GGA, GSA or RMC
// sentence publishes the fix, its altitude, ground track (as the heading), position and ground
// speed, and the vertical speed and turn rate that the history of fixes gives: the fix times
// advance with each fix, so the rates follow them; the track is differentiated as an angle, so a
// turn through north is a small rate.
class ComGPSReceiver : public ASerialSensor {
 public:
  static const std::vector<ISensorData::Type> supportedTypes;

  // The series of altitude and track keep three blur widths of fixes at the minimum step; their
  // rates are kept at a step of 0.025 s.
  ComGPSReceiver(std::string devicePath, int bufferSize, int timeoutMs, int baudRate, double blurWidth,
                 double minTimeStep);

  std::string getName() override { return "ComGPSReceiver at: " + devicePath; }
  // True when at least one sentence was accepted.
  bool takeBytes(const char* bytes, int count) override;
  ISensorData* getData(ISensorData::Type type) override;
  bool isDataTypeSupported(ISensorData::Type type) override;
  std::vector<ISensorData::Type> getSupportedDataTypes() override { return supportedTypes; }
  // WRONG without a fresh fix or for a type the receiver does not give; else each type has its
  // own demands of the fix for MAYBE_WRONG and for GOOD.
  WarningLevel getWarning(ISensorData::Type type) override;

 private:
  void publishFix();

  GPS_Data gpsData;
  Altitude_Data altitudeData;
  Heading_Data headingData;
  Position_Data positionData;
  GroundSpeed_Data groundSpeedData;
  TurnRate_Data turnRateData;
  VerticalSpeed_Data verticalSpeedData;
  NMEAParser nmeaParser{NMEAParser::NMEA_ANY_TALKER, 5000};
  SampleList<double> altitudeSeries;
  SampleList<double> trackSeries;
};

#endif
