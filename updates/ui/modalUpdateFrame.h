#ifndef VANTREL_MODALUPDATEFRAME_H
#define VANTREL_MODALUPDATEFRAME_H

#include "runModal.h"

class Context;
class IPageFrame;
class UpdateManager;

// What a frame of a download manager screen draws besides the GUI.
struct ModalUpdateFrameOptions {
  // "Checking for updates..." instead of the GUI while the offer is awaited.
  bool offerWaitText = true;
  // The pages whose messages and top layer are drawn over the GUI; none when null.
  IPageFrame* pages = nullptr;
};

// The loop of the download manager's screens: the program's event receiver (whose back key the
// screens aim), the system step and frames cleared to grey.
ModalLoop modalUpdateLoop(Context* context);

// A pass under a download manager screen, whose system step steps the manager (and the sensors):
// the screens show the manager's state as it changes, so each pass asks for a frame while the
// window is active.
void stepUnderUpdateScreen(Context* context);

// A frame of a download manager screen: a state text alone while the manager waits for the service,
// else the GUI, the panels' top layer and the input overlay.
void drawModalUpdateFrame(Context* context, UpdateManager& manager, const ModalUpdateFrameOptions& options);

#endif
