#ifndef VANTREL_REDRAWREQUEST_H
#define VANTREL_REDRAWREQUEST_H

#include <cstdint>
#include <functional>
#include <vector>

// The one request to draw the screen again. Whatever changes what the screen shows asks for it: an
// input event, a new sensor value, an animation that has not finished, a finished image load, a
// changed screen size. The loop that owns the screen takes the request once per pass and draws
// only when it was made, so a screen that has not changed costs no drawing. Any thread may ask.
void requestRedraw();
// Asks for a redraw once the clock (getMilliSecs) reaches dueMs, for content that changes with time
// alone at a known moment (a message that expires). Only the earliest of several such asks is kept,
// so whatever changes with time asks again for its next moment each time it is drawn.
void requestRedrawAt(uint64_t dueMs);

// A rectangle of the screen in pixels: left and top inside, right and bottom outside.
struct ScreenRegion {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool isEmpty() const { return right <= left || bottom <= top; }
};
// As requestRedrawAt, for content that fills a small region of the screen alone and changes with
// time alone (a clock): a loop that can draw a part of the screen then draws only that region. Of
// several such asks the earliest moment is kept with a rectangle that holds all their regions, so
// each one is drawn by then and asks again for its next moment. An empty region asks for nothing.
void requestRedrawAt(uint64_t dueMs, const ScreenRegion& region);

// What a pass is to draw: the whole screen, or only the region (empty: nothing).
struct RedrawTaken {
  bool whole = false;
  ScreenRegion region;
  bool any() const { return whole || !region.isEmpty(); }
};
// Takes what was asked since the last call and what came due: the whole screen when any ask but a
// region's is among them, otherwise the rectangle that holds the due regions. What it answered is
// cleared (a timed ask not yet due stays).
RedrawTaken takeRedraw();
// Whether takeRedraw found anything, for a loop that draws the whole screen whatever was asked.
bool takeRedrawRequest();

// The loops that hand out the window's input mark each pass right after the device took it from
// the window system: the time (getSecs) at which the input of the frame now running was read. A
// frame may draw for long after; what judges how long an input lasted (a press held still) asks
// this, not the clock, so that a release read by the next frame is not taken as a late one.
void markFrameInput();
// The time of the last mark; 0 before the first.
double frameInputSecs();

// Where the loops' input arrives besides redraw requests: a file that becomes readable with new
// input (the X server's connection), and whether input was already read from it but not handled.
// The program sets it once its window exists; until then (and in tests) a loop that has nothing
// to do sleeps only to the end of its pass.
void setLoopInput(int file, std::function<bool()> inputWaiting);
// That file, -1 until set: a modal wait that lets the window handle its input between sleeps ends
// a sleep when input arrives.
int loopInputFile();
// Wakes a loop that sleeps for want of anything to do: for a thread whose results the loop fetches
// without asking for a redraw (answers of a peer, decoded images, fused sensor values).
void wakeLoop();
// With loop input set: sleeps while there is nothing to do, until input arrives, a redraw is asked
// for (by any thread) or comes due, wakeLoop is called, or maxMs pass. Returns at once otherwise.
// The loop then reads what it polls (sensors, serial links) at least every maxMs.
void sleepWhileNothingToDo(uint32_t maxMs);
// Whether something the loop steps reads its input only when polled (a sensor reading its link in
// its pass), so that a loop with nothing to do must still look often; false until set.
void setLoopPollsInput(bool polls);
bool loopPollsInput();
// The handles (sockets) whose input the loop's pass reads (a sensor's receivers): new bytes on one
// end a sleep once. Bytes a pass leaves unread wake the loop again only at the next call, which
// the pass that reads them makes (each pass of the main loop), so a modal loop that does not read
// them still sleeps. Replaces the handles of the last call.
void setLoopInputHandles(const std::vector<int>& handles);

#endif
