#ifndef VANTREL_IPANELMESHNOTICES_H
#define VANTREL_IPANELMESHNOTICES_H

class IPanel;

// What the terrain tells the panels: its scene nodes are about to go, or a new mesh replaced the
// old one, near or wide; and whether a panel that asked for terrain is still loaded.
class IPanelMeshNotices {
 public:
  virtual void OnTerrainNodesDelete() = 0;
  virtual void OnTerrainMeshExchanged() = 0;
  virtual void OnWideTerrainNodesDelete() = 0;
  virtual void OnWideTerrainMeshExchanged() = 0;
  virtual bool isValidPanel(IPanel* panel) const = 0;

 protected:
  ~IPanelMeshNotices() = default;
};

#endif
