#ifndef VANTREL_ISENSORFORWARDER_H
#define VANTREL_ISENSORFORWARDER_H

#include <string>

class ISensor;

// Passes the records of sensors on (to a file, to the network). The hub hands it every sensor
// with new data in each frame step, the null sensor never.
class ISensorForwarder {
 public:
  virtual void forward(ISensor* sensor) = 0;
  // Milliseconds between two forwarded records of one type.
  virtual void setForwardPeriod(int periodMs) = 0;
  virtual std::string getName() = 0;
  virtual void setPause(bool pause) = 0;
  virtual ~ISensorForwarder() = default;
};

#endif
