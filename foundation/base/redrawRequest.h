#ifndef VANTREL_REDRAWREQUEST_H
#define VANTREL_REDRAWREQUEST_H

// The one request to draw the screen again. Whatever changes what the screen shows asks for it: an
// input event, a new sensor value, an animation that has not finished, a finished image load, a
// changed screen size. The loop that owns the screen takes the request once per pass and draws
// only when it was made, so a screen that has not changed costs no drawing. Any thread may ask.
void requestRedraw();
// True when a redraw was asked for since the last call; the request is cleared.
bool takeRedrawRequest();

#endif
