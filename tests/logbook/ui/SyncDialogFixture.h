#ifndef VANTREL_TEST_SYNCDIALOGFIXTURE_H
#define VANTREL_TEST_SYNCDIALOGFIXTURE_H

// The user-data dialog on a device with the program's skin, font and media, over four kinds of
// data kept in memory, an account and a service the test sets up, in a temporary home.

#include "BlockingProcedureCaller.h"
#include "CMBox.h"
#include "Context.h"
#include "IServiceAccount.h"
#include "LogbookScreenFixture.h"
#include "SyncManager.h"
#include "TempDir.h"
#include "widgets/WidgetHarness.h"

#include <IGUIListBox.h>
#include <IGUIStaticText.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

class SyncTestAccount : public IServiceAccount {
 public:
  std::string accountId() const override { return id; }
  std::string password() const override { return stored; }
  bool storePassword(const std::string& password) override {
    stored = password;
    ++stores;
    return true;
  }
  std::string id;
  std::string stored;
  int stores = 0;
};

// One kind's data and what it was handed.
struct SyncTestOwner {
  std::string text;
  std::vector<std::pair<std::string, bool>> imports;
};

class SyncDialogFixture : public LogbookUiHome {
 public:
  explicit SyncDialogFixture(irr::IrrlichtDevice* device) : LogbookUiHome(device) {
    owners[0].text = "[A0]\nName = C172\n";
    owners[1].text = "[Plan0]\nName = Sylt\n";
    owners[2].text = threeLoggedFlights;
    owners[3].text = "PanelCount = 1\n[P0]\nFactoryIndex = 2\n";
  }

  // The dialog with the service given (or none), as the menu opens it; the GUI root holds it.
  SyncManager* open(IRPC* service, const std::string& clientSecret) {
    if (service) caller = std::make_unique<BlockingProcedureCaller>(service, device, nullptr, nullptr);
    SyncServices services;
    for (size_t i = 0; i < owners.size(); ++i) {
      SyncTestOwner* owner = &owners[i];
      services.owners[i].exportText = [owner] { return owner->text; };
      services.owners[i].importText = [owner](const std::string& text, bool merge) {
        owner->imports.emplace_back(text, merge);
        return true;
      };
    }
    services.account = &account;
    services.service = service;
    services.caller = caller.get();
    services.clientSecret = clientSecret;
    services.showHelp = [this](const std::string& page) { helpPages += page; };
    dialog = new SyncManager(context.get(), services);
    dialog->drop();
    return dialog;
  }

  void select(int kind) { static_cast<irr::gui::IGUIListBox*>(dialog->getElement("lwhat"))->setSelected(kind); }

  void click(irr::gui::IGUIElement* button) { clickFor(dialog, button); }
  void click(const char* id) { click(dialog->getElement(id)); }

  // The text of the box the dialog opened last.
  std::wstring boxText() const { return textOfBox(dialog->getOpenBox()); }

  std::array<SyncTestOwner, 4> owners;
  SyncTestAccount account;
  std::unique_ptr<BlockingProcedureCaller> caller;
  SyncManager* dialog = nullptr;
  std::string helpPages;
};

#endif
