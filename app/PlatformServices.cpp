/*
 * Builds a map address and command lines and passes them to the Context and the runner, which do
 * the actual work; only the search for a settings program looks at a command's result.
 */
#include "PlatformServices.h"

#include "CMBox.h"
#include "Context.h"
#include "ICommandRunner.h"
#include "utf8.h"

#include <locale>
#include <sstream>
#include <vector>

namespace {

const char* const WEB_MAP = "http://www.google.com";

const std::vector<std::string>& potentialCommands() {
  static const std::vector<std::string> commands{"xfce4-settings-manager", "gnome-control-center",
                                                 "mate-control-center", "unity-control-center"};
  return commands;
}

}  // namespace

PlatformServices::PlatformServices(Context* owner, ICommandRunner* commandRunner)
    : context(owner), runner(commandRunner) {}

std::string PlatformServices::webMapURL(ChartPosition position) {
  std::ostringstream url;
  // The global locale might write a decimal comma, which would blur the comma between the two
  // numbers. With the classic one, 47.5 and 8.25 give "/maps/place/47.5,8.25/@47.5,8.25,14z".
  url.imbue(std::locale::classic());
  url << WEB_MAP << "/maps/place/" << position.latitude << "," << position.longitude << "/@" << position.latitude
      << "," << position.longitude << ",14z";
  return url.str();
}

void PlatformServices::gotoLocationApp(ChartPosition position) { context->gotoURL(webMapURL(position)); }

void PlatformServices::openSystemSettings() {
  for (const std::string& command : potentialCommands()) {
    if (runner->run({command}) == 0) return;
  }
}

void PlatformServices::installAppUpdate(const std::string& path) {
  new CMBox(context->device, L"Update has been downloaded to:\n" + convertUtf8ToWString(path), 0.75f, 0.75f, L"OK",
            nullptr, -1, -1, true, irr::gui::EGUIA_UPPERLEFT, irr::gui::EGUIA_CENTER);
  // The path is one argument of its own, so spaces in it need no quoting.
  runner->run({"xdg-open", path});
}
