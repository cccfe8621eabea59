#ifndef VANTREL_ISENSORFUSION_H
#define VANTREL_ISENSORFUSION_H

#include "ISensor.h"
#include "ISensorData.h"

#include <vector3d.h>

#include <string>
#include <vector>

// An attitude and heading fusion that does its work elsewhere (on a worker thread or inside an
// external unit). Its owning sensor polls it once per frame through Update and forwards its own
// sensor operations to it. Every operation is called on the main thread.
class ISensorFusion {
 public:
  enum CALIBRATION_EVENT {
    CALIBRATE_GYRO = 0,        // no values: run the manual gyro rate calibration now
    SET_INSTALLATION = 1,      // pitch, yaw, roll in degrees: take and apply them at once
    RESTORE_INSTALLATION = 2,  // no values: back to the installation angles saved last
    SAVE_INSTALLATION = 3      // no values: keep the current angles, also in the calibration file
  };

  // Metres per second that estimators assume while no speed is measured; from the next iteration on.
  virtual void setFallbackSpeed(double speed) = 0;
  // The current record of the type, valid until the next Update; null when there is none.
  virtual ISensorData* getData(ISensorData::Type type) = 0;
  virtual bool isDataTypeSupported(ISensorData::Type type) = 0;
  // The types the fusion can deliver at all.
  virtual std::vector<ISensorData::Type> getSupportedDataTypes() = 0;
  virtual ISensor::WarningLevel getWarning(ISensorData::Type type) = 0;
  // UTF-8 text of several lines for the sensor's details.
  virtual std::string getSensorDetails() = 0;
  virtual int getCalibrationVersion() = 0;
  // Pitch, yaw and roll in degrees.
  virtual irr::core::vector3d<double> getInstallationCalibration() = 0;
  // `count` doubles at `values`; events outside the enumeration are ignored.
  virtual void OnCalibrationEvent(CALIBRATION_EVENT event, double* values, unsigned int count) = 0;
  // True when the fusion runs and its data may be read in this frame. A new message for the user
  // is assigned to the three arguments (text, milliseconds to show, whether it warns); without one
  // they stay as they are, so the caller passes an empty text and shows a message when it is not.
  virtual bool Update(std::string& message, int& duration, bool& warning) = 0;
  // True once a manual gyro calibration was started on this fusion.
  virtual bool manualGyroCalibrationDone() = 0;
  // An operation of one implementation; -1 when this one does not offer it.
  virtual int doGenericOp(unsigned int op, void* data) { return -1; }
  // Stops whatever the fusion runs and releases what it owns.
  virtual ~ISensorFusion() = default;
};

#endif
