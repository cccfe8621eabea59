#ifndef VANTREL_IACTIVERADIO_H
#define VANTREL_IACTIVERADIO_H

class IRadioManager;

// The radios the pilot switches (UAT, Mode S), which the sensor that brings them announces to the
// hub while it lives.
class IActiveRadio {
 public:
  virtual ~IActiveRadio() = default;
  virtual void setActiveRadioManager(IRadioManager* manager) = 0;
  // Null while no sensor brings radios.
  virtual IRadioManager* getActiveRadioManager() const = 0;
};

#endif
