#ifndef VANTREL_DRAWMODALLAYERS_H
#define VANTREL_DRAWMODALLAYERS_H

class IModalScreenHost;
class IPanelNotices;
namespace irr {
class IrrlichtDevice;
}

// The grey the drivers' dialogs are drawn over.
constexpr unsigned kModalDialogGrey = 0xFF808080;

// A modal dialog's frame inside a begun scene: the GUI, the panels' layer above it and the screens'
// input (either may be null).
void drawModalLayers(irr::IrrlichtDevice* device, IPanelNotices* panels, IModalScreenHost* screenHost);

#endif
