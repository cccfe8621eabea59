#ifndef VANTREL_IPORTTERMINAL_H
#define VANTREL_IPORTTERMINAL_H

// The open terminal of the FLARM/GNSS port behind the sensor unit, as the unit's sensor holds it:
// the sensor's functions stay reachable from it until it is destroyed, which closes it.
class IPortTerminal {
 public:
  virtual ~IPortTerminal() = default;
};

#endif
