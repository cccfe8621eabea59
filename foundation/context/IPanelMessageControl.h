#ifndef VANTREL_IPANELMESSAGECONTROL_H
#define VANTREL_IPANELMESSAGECONTROL_H

#include <string>

// What settings forms need of the panel framework: its timed-message area, kept out of the way
// while a form is open, and the offline manual for a form's Help button.
class IPanelMessageControl {
 public:
  // While hidden, timed messages are neither drawn nor take pointer presses.
  virtual bool areMessagesHidden() const = 0;
  virtual void setMessagesHidden(bool hidden) = 0;
  // Shows the manual's page (a file name such as "GeneralSetup.hti") and returns when the user
  // has left the manual.
  virtual void showManualPage(const std::string& page) = 0;

 protected:
  ~IPanelMessageControl() = default;
};

#endif
