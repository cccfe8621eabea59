#ifndef VANTREL_BLOCKINGPROCEDURECALLER_H
#define VANTREL_BLOCKINGPROCEDURECALLER_H

#include "IRemoteProcedureCaller.h"

#include <dimension2d.h>

#include <functional>
#include <string>

class Drawer2D;
class IRPC;
namespace irr {
class IrrlichtDevice;
namespace video {
class ITexture;
class IVideoDriver;
}  // namespace video
}  // namespace irr

// Turns one call of the online service into a modal wait: the caller sends the call with this
// object as its receiver and a user value, then blockForResult keeps the client working and shows
// a turning wait symbol on black until the answer with that value came, hands it to the caller's
// handler and returns what the handler returned. Input is switched off meanwhile. Waits follow one
// another: a handler never starts another wait. Main thread only.
class BlockingProcedureCaller : public IRemoteProcedureCaller {
 public:
  // Each handler owns the value (or error data) it receives and deletes it.
  using ResultHandler = std::function<bool(IRPCValue* result, unsigned userValue)>;
  using ErrorHandler = std::function<bool(int code, const std::string& message, IRPCValue* data, unsigned userValue)>;

  // Nothing is owned; the spinner may be null.
  BlockingProcedureCaller(IRPC* client, irr::IrrlichtDevice* device, Drawer2D* drawer, irr::video::ITexture* spinner);
  ~BlockingProcedureCaller() override;
  BlockingProcedureCaller(const BlockingProcedureCaller&) = delete;
  BlockingProcedureCaller& operator=(const BlockingProcedureCaller&) = delete;

  // The handler's answer, or false when the window closed before the answer came. There is no
  // time-out: the client's own transfer limits end a call that gets no answer.
  bool blockForResult(unsigned userValue, const ResultHandler& onResult, const ErrorHandler& onError,
                      const std::function<void()>& perFrame);
  // The same, errors shown in a message box with the service's text.
  bool blockForResult(unsigned userValue, const ResultHandler& onResult,
                      const std::function<void()>& perFrame = [] {});

  void OnProcedureResult(IRPCValue* result, unsigned userValue) override;
  void OnProcedureError(int code, const std::string& message, IRPCValue* data, unsigned userValue) override;

  // The spinner's side on a screen of that size, and its angle (degrees) after so many seconds.
  static int spinnerSide(irr::core::dimension2du screen);
  static float spinnerAngle(double seconds);

 private:
  void drawSpinner();

  IRPC* client;
  irr::IrrlichtDevice* device;
  irr::video::IVideoDriver* driver;
  Drawer2D* drawer;
  irr::video::ITexture* spinner;
  ErrorHandler defaultErrorHandler;
  ResultHandler currentResultHandler;
  ErrorHandler currentErrorHandler;
  unsigned awaitedUserValue = 0;
  bool waiting = false;
  bool result = false;
};

#endif
