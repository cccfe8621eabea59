#ifndef VANTREL_ISENSORDATARECEIVER_H
#define VANTREL_ISENSORDATARECEIVER_H

class ISensorList;

// Told at the end of every frame step of the hub, after the sensors took in their data.
class ISensorDataReceiver {
 public:
  virtual void OnSensorUpdate(const ISensorList* hub) = 0;
  virtual ~ISensorDataReceiver() = default;
};

#endif
