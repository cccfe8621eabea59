#ifndef VANTREL_PLACEHOLDERMENUDESTINATIONS_H
#define VANTREL_PLACEHOLDERMENUDESTINATIONS_H

#include "IMenuDestinations.h"

#include <string>

namespace irr {
class IrrlichtDevice;
}

// Stands in for the screens whose subsystems are not part of this build yet: each says in a message
// box that it is not available yet, and the log says which was asked for.
class PlaceholderMenuDestinations : public IMenuDestinations {
 public:
  explicit PlaceholderMenuDestinations(irr::IrrlichtDevice* device) : device(device) {}

  void showLogbook() override { notAvailable(L"The logbook"); }
  void toggleUserData() override { notAvailable(L"The exchange of your data"); }
  void startDownloads() override { notAvailable(L"The download of charts and terrain"); }
  void provideFeedback() override { notAvailable(L"Sending feedback"); }
  void showSavedFlightPlans() override { notAvailable(L"Saving and loading flight plans"); }

 private:
  void notAvailable(const std::wstring& what);

  irr::IrrlichtDevice* device;
};

#endif
