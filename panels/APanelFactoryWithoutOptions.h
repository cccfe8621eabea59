#ifndef VANTREL_APANELFACTORYWITHOUTOPTIONS_H
#define VANTREL_APANELFACTORYWITHOUTOPTIONS_H

#include "IPanelFactory.h"

class Context;

// A factory of a panel kind without options: nothing to load, a set-up without a dialog that
// leaves the section an empty sensor list, and panels that know their factory.
class APanelFactoryWithoutOptions : public IPanelFactory {
 public:
  explicit APanelFactoryWithoutOptions(Context* context) : context(context) {}

  void loadSetupFromIni(IniFile* ini, std::string section) override {}
  bool setup(IniFile* ini, std::string section) override;
  IPanel* Create() override;

 protected:
  // A new panel of the kind.
  virtual IPanel* makePanel() = 0;

  Context* context;
};

#endif
