#ifndef VANTREL_ONESEGMENTBACKGROUND_H
#define VANTREL_ONESEGMENTBACKGROUND_H

#include <memory>

class ButtonTexture;
class Context;

// The background image of the one-value displays, shared by every panel drawn on it: made by the
// first panel that asks, kept while any panel holds it, so removing one panel leaves the others'
// backgrounds in place.
std::shared_ptr<ButtonTexture> sharedOneSegmentBackground(Context* context);

#endif
