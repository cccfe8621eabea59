#ifndef VANTREL_REDRAWREQUEST_H
#define VANTREL_REDRAWREQUEST_H

#include <cstdint>

// The one request to draw the screen again. Whatever changes what the screen shows asks for it: an
// input event, a new sensor value, an animation that has not finished, a finished image load, a
// changed screen size. The loop that owns the screen takes the request once per pass and draws
// only when it was made, so a screen that has not changed costs no drawing. Any thread may ask.
void requestRedraw();
// Asks for a redraw once the clock (getMilliSecs) reaches dueMs, for content that changes with time
// alone at a known moment (a message that expires). Only the earliest of several such asks is kept,
// so whatever changes with time asks again for its next moment each time it is drawn.
void requestRedrawAt(uint64_t dueMs);
// True when a redraw was asked for since the last call, or a timed one is due; what it answered is
// cleared (a timed ask not yet due stays).
bool takeRedrawRequest();

#endif
