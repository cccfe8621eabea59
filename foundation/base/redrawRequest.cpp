#include "redrawRequest.h"

#include <atomic>

namespace {

// Set at start: the first pass of the first loop draws.
std::atomic<bool> redrawRequested{true};

}  // namespace

void requestRedraw() { redrawRequested.store(true); }

bool takeRedrawRequest() { return redrawRequested.exchange(false); }
