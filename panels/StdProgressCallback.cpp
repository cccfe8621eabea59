/*
 * Shows the same waiting text at each reported step, keeping no count.
 */
#include "StdProgressCallback.h"

#include "guiUtilities.h"

void StdProgressCallback::nextStep() { showState(device, L"Please wait..."); }
