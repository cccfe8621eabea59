#ifndef VANTREL_IPANELFACTORY_H
#define VANTREL_IPANELFACTORY_H

#include <rect.h>

#include <string>

class IniFile;
class IPanel;

// Creates and configures one kind of panel. The panel manager keeps its factories in one list whose
// positions are the FactoryIndex values stored in data/config.ini, so factories are only ever
// appended, in a fixed order. A factory keeps the options its last loadSetupFromIni read for the
// next Create().
class IPanelFactory {
 public:
  virtual ~IPanelFactory() = default;

  // Reads the options of one panel from its section; the next Create() builds a panel with them.
  virtual void loadSetupFromIni(IniFile* ini, std::string section) = 0;
  // Runs this kind's options dialog on the section; true when the user confirmed.
  virtual bool setup(IniFile* ini, std::string section) = 0;
  // The setup descriptor of the form setup runs: the panel manager holds what a section stores to
  // its ranges before the factory reads it (settingsFormRange.h). Empty for a kind without one.
  virtual std::wstring settingsForm() { return std::wstring(); }
  // A new panel with the last loaded options, its factory set to this one; the caller owns it.
  virtual IPanel* Create() = 0;
  // The fixed name, stored as FactoryName beside FactoryIndex.
  virtual std::string getName() = 0;
  // A preview of this kind, with the last loaded options, drawn into rect.
  virtual void renderPreview(irr::core::rect<int> rect) = 0;
  // A preview of an existing panel; the plain preview unless a kind wants the live panel.
  virtual void renderPreview(irr::core::rect<int> rect, IPanel* panel) { renderPreview(rect); }
};

#endif
