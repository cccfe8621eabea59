#ifndef VANTREL_ITERRAINPOINTCALLBACK_H
#define VANTREL_ITERRAINPOINTCALLBACK_H

class PointCall;

// Receives a height profile the terrain thread filled, on the main thread; the callee then owns it.
class ITerrainPointCallback {
 public:
  virtual ~ITerrainPointCallback() = default;
  virtual void OnPointCallResult(PointCall* call) = 0;
};

#endif
