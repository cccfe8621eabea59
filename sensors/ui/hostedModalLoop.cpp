/*
 * Adapts the context's modal loop by replacing its system step with the host's, or with none.
 */
#include "hostedModalLoop.h"

#include "Context.h"
#include "IModalScreenHost.h"

ModalLoop hostedModalLoop(Context* context, IModalScreenHost* host, irr::video::SColor clear) {
  ModalLoop loop = modalLoopOf(context, clear);
  loop.systemStep = nullptr;
  if (host) loop.systemStep = [host] { return static_cast<int>(host->yieldAndUpdate()); };
  return loop;
}
