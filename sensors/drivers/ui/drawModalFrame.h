#ifndef VANTREL_DRAWMODALFRAME_H
#define VANTREL_DRAWMODALFRAME_H

class IModalScreenHost;
class IPanelNotices;
namespace irr {
class IrrlichtDevice;
}

// One frame of a modal dialog: the GUI over grey, the panels' layer above it and the screens' input
// (either may be null).
void drawModalFrame(irr::IrrlichtDevice* device, IPanelNotices* panels, IModalScreenHost* screenHost);

#endif
