#include "UnitScreens.h"

#include "Context.h"
#include "FlarmTerminal.h"
#include "InstallationCalibration.h"

#include <utility>

namespace {

// Holds the terminal, which the GUI tree owns while it is shown (it closes itself on Close and on a
// screen change), so that it can be taken away when the sensor goes first.
class OpenFlarmTerminal : public IPortTerminal {
 public:
  explicit OpenFlarmTerminal(FlarmTerminal* terminal) : terminal(terminal) {}
  ~OpenFlarmTerminal() override {
    if (terminal->getParent()) terminal->remove();
    terminal->drop();
  }
  OpenFlarmTerminal(const OpenFlarmTerminal&) = delete;
  OpenFlarmTerminal& operator=(const OpenFlarmTerminal&) = delete;

 private:
  FlarmTerminal* terminal;
};

}  // namespace

std::unique_ptr<IInstallationCalibration> UnitScreens::makeCalibration() {
  return InstallationCalibration::forContext(context, hub, screenHost);
}

std::unique_ptr<IPortTerminal> UnitScreens::openTerminal(PortLink link) {
  if (!context || !context->getIrrlichtDevice()) return nullptr;
  return std::make_unique<OpenFlarmTerminal>(
      new FlarmTerminal(context, std::move(link.send), std::move(link.fetch), std::move(link.update)));
}
