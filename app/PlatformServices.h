#ifndef VANTREL_PLATFORMSERVICES_H
#define VANTREL_PLATFORMSERVICES_H

#include "ChartPosition.h"

#include <string>

class Context;
class ICommandRunner;

// The work the program hands to the desktop: a web map at a position, the desktop's settings
// program, and the install of a downloaded program update. Programs are started with argument
// vectors through the runner, never through a shell; web pages open through Context::gotoURL.
class PlatformServices {
 public:
  // The runner is not owned.
  PlatformServices(Context* context, ICommandRunner* runner);

  // Opens the web map at the position (zoom level 14).
  void gotoLocationApp(ChartPosition position);
  // Runs the known settings programs in turn until one succeeds.
  void openSystemSettings();
  // Tells the user where the package lies and opens it with the desktop's default application.
  void installAppUpdate(const std::string& path);
  bool hasAppUpdateInstallPermission() const { return true; }
  void requestAppUpdateInstallPermission() {}
  // Where updates are downloaded to; ends with "/".
  std::string getDownloadPath() const { return "/tmp/"; }

  // The web map's address for the position.
  static std::string webMapURL(ChartPosition position);

 private:
  Context* context;
  ICommandRunner* runner;
};

#endif
