#ifndef VANTREL_ILOADSAVESETTINGSCALLBACK_H
#define VANTREL_ILOADSAVESETTINGSCALLBACK_H

class IniFile;
class LoadSaveSettingsDialog;

// Receives the one report of a named-settings dialog: the chosen action and entry (the full section
// name, null for cancel, valid during the call) and whether the dialog changed the entries file.
class ILoadSaveSettingsCallback {
 public:
  enum Action { CANCEL = 0, SAVE = 1, OPEN = 2 };

  virtual ~ILoadSaveSettingsCallback() = default;
  virtual void OnResult(LoadSaveSettingsDialog* dialog, IniFile* entries, Action action, const char* name,
                        bool changed) = 0;
};

#endif
