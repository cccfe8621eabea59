#ifndef VANTREL_MAP3DOPTIONSWINDOW_H
#define VANTREL_MAP3DOPTIONSWINDOW_H

#include "APanelOptionsWindow.h"
#include "Map3DOptions.h"

class Context;

// What the options window of the 3D view edits: the filter with the tunnel and the two read-outs.
struct Map3DShownOptions {
  Map3DFilter filter;
  bool renderTrueMagHeading = false;
  bool renderTrueAirspeed = true;
};

// The window in which the user changes what one 3D view shows, from its layout
// (media/GUI/3dmapoptions.gui).
class Map3DOptionsWindow : public APanelOptionsWindow {
 public:
  // The window fits the screen of width by height pixels.
  Map3DOptionsWindow(Context* context, int width, int height);

  // Shows the window with the options, Cancel as the back key's button and the focus on it.
  void open(const Map3DShownOptions& options);
  Map3DShownOptions read() const;
};

#endif
