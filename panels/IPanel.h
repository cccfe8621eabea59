#ifndef VANTREL_IPANEL_H
#define VANTREL_IPANEL_H

#include "ChartPosition.h"
#include "IPanelFactory.h"

#include <IEventReceiver.h>
#include <rect.h>

#include <string>
#include <unordered_map>

class IniFile;
namespace irr {
namespace video {
class IImage;
}
}  // namespace irr

// One instrument, map or view that draws itself into a rectangle of a page, reacts to input and
// hears of changes elsewhere in the system. The notifications do nothing unless a panel cares.
class IPanel {
 public:
  // The flying-profile presets; each panel decides what a preset changes in it.
  enum OptimizedSettings { OWN_SETTINGS = 0, PRESET_1 = 1, PRESET_2 = 2, PRESET_3 = 3, PRESET_4 = 4 };

  virtual ~IPanel() = default;

  // The current page changed (every panel hears it, whatever its page).
  virtual void OnPageChange() = 0;
  // Draws the panel for this frame; rect in screen pixels. Frames are drawn only when something
  // asked for a redraw (input, new sensor values, notifications): a panel whose content also
  // changes with time alone (an animation, a timer) asks itself (redrawRequest.h).
  virtual void render(irr::core::rect<int> rect) = 0;
  // A page preview of the panel, drawn by its factory.
  virtual void renderPreview(irr::core::rect<int> rect) {
    if (factory) factory->renderPreview(rect, this);
  }
  // Drawing above every panel of the page, in numbered passes from 1: false asks for a further
  // pass. A panel must answer true after finitely many passes.
  virtual bool renderOnTop(int pass, const irr::core::rect<int>& rect) { return true; }
  // True lets the event go on to the next receiver, false consumes it.
  virtual bool processEvent(irr::SEvent event) = 0;
  virtual std::string getName() = 0;
  virtual void OnChartChanged() {}
  virtual void OnChartStyleChanged() {}
  virtual void OnProcedureChanged() {}
  // The panel hides its own GUI elements (dialogs, buttons).
  virtual void OnHideGUI() {}
  virtual void OnTerrainNodesDelete() {}
  virtual void OnTerrainMeshExchanged() {}
  virtual void OnWideTerrainNodesDelete() {}
  virtual void OnWideTerrainMeshExchanged() {}
  virtual void OnRadarMeshExchanged() {}
  // A terrain image this panel asked the terrain manager for: the corners of the imaged area, the
  // image and values only the asking panel reads.
  virtual void OnTerrainImageResult(const ChartPosition& from, const ChartPosition& to, irr::video::IImage* image,
                                    bool flag, float a, float b, float c) {}
  virtual void OnProcedureNodesDelete() {}
  virtual void OnProcedureMeshExchanged() {}
  virtual void OnNorthTrackUpChange(bool northUp) {}
  virtual void applyOptimizedSettings(OptimizedSettings settings) {}
  virtual void OnFISDataChanged(bool changed) {}
  // Writes the panel's current options, possibly changed at run time, into the section.
  virtual void applyCurrentConfiguration(IniFile* ini, const std::string& section) {}
  // A named event from another panel or from the panel manager.
  virtual void processPanelEvent(const std::string& name, const std::unordered_map<std::string, std::string>& params) {}

  // The factory that created the panel (not owned); null for the panels the manager makes itself.
  IPanelFactory* factory = nullptr;
};

#endif
