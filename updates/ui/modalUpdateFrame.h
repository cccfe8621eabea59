#ifndef VANTREL_MODALUPDATEFRAME_H
#define VANTREL_MODALUPDATEFRAME_H

class Context;
class UpdateManager;

// What a pass of a download manager screen's loop draws besides the GUI.
struct ModalUpdateFrameOptions {
  // "Checking for updates..." instead of the GUI while the offer is awaited.
  bool offerWaitText = true;
  // The panels' messages and top layer over the GUI.
  bool panels = true;
};

// One pass of the modal loops of the download manager's screens, after their events: the sensors,
// the system step, a frame cleared to grey (a state text alone while the manager waits for the
// service, else the GUI, the panels' top layer and the input overlay) and the manager's step.
// Returns the system step's result (Context::StepResult).
int runModalUpdateFrame(Context* context, UpdateManager& manager, const ModalUpdateFrameOptions& options);

#endif
