#ifndef VANTREL_HOSTEDMODALLOOP_H
#define VANTREL_HOSTEDMODALLOOP_H

#include "runModal.h"

class Context;
class IModalScreenHost;

// The modal loop of a screen the host serves: the context's device and event queue, the host's
// system step (none without a host).
ModalLoop hostedModalLoop(Context* context, IModalScreenHost* host, irr::video::SColor clear);

#endif
