#ifndef VANTREL_ISENSORFORWARDING_H
#define VANTREL_ISENSORFORWARDING_H

class ISensorForwarder;
class ISensorForwarderFactory;

// The forwarders of the hub, which send the default sensors' records on, and the factories that
// make them.
class ISensorForwarding {
 public:
  virtual ~ISensorForwarding() = default;
  virtual int getSensorForwarderCount() const = 0;
  virtual ISensorForwarder* getSensorForwarder(int entry) const = 0;
  virtual int getForwarderFactoryCount() const = 0;
  virtual ISensorForwarderFactory* getForwarderFactory(int index) const = 0;
  // Stores the factory's set-up as a new section when the factory keeps set-ups. False when that
  // store failed: the user was told, and the forwarder runs unstored until the program ends.
  virtual bool addSensorForwarder(int factoryIndex, ISensorForwarder* forwarder) = 0;
  // False when the stored section could not be removed: the user was told, the forwarder is gone
  // from this run all the same.
  virtual bool deleteSensorForwarder(int entry) = 0;
};

#endif
