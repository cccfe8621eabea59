#ifndef VANTREL_IPANELRELOAD_H
#define VANTREL_IPANELRELOAD_H

class IniFile;
class IProgressCallback;

// The panels made anew from a stored layout.
class IPanelReload {
 public:
  // Deletes the panels; then loads them anew from the stored layout (callback null: the standard one).
  virtual void unload() = 0;
  virtual void loadPanelSettingsFromIni(IniFile* ini, IProgressCallback* callback, bool initial, bool withFonts) = 0;
  // Makes everything anew from the layout for the current screen (as after a change of the window's
  // size or orientation), keeping the page where it still exists.
  virtual void OnScreenChanged(IniFile* ini) = 0;

 protected:
  ~IPanelReload() = default;
};

#endif
