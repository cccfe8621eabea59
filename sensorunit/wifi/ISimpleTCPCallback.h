#ifndef VANTREL_ISIMPLETCPCALLBACK_H
#define VANTREL_ISIMPLETCPCALLBACK_H

// Hears a reconnecting TCP client's connection come and go. Called on the client's own thread.
class ISimpleTCPCallback {
 public:
  virtual ~ISimpleTCPCallback() = default;
  virtual void OnConnect() {}
  virtual void OnDisconnect() {}
};

#endif
