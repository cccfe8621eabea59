#ifndef VANTREL_IMENUDESTINATIONS_H
#define VANTREL_IMENUDESTINATIONS_H

// The screens of other subsystems that the main menu opens: the logbook, the user-data exchange,
// the download manager, the feedback box and the saved flight plans.
class IMenuDestinations {
 public:
  virtual ~IMenuDestinations() = default;
  virtual void showLogbook() = 0;
  // Shows the user-data exchange when hidden, hides it when shown.
  virtual void toggleUserData() = 0;
  // The download manager, modally.
  virtual void startDownloads() = 0;
  virtual void provideFeedback() = 0;
  // The flight plans saved under a name, to store the active one or load one.
  virtual void showSavedFlightPlans() = 0;
};

#endif
