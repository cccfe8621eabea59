#ifndef VANTREL_IPANELMESSAGECONTROL_H
#define VANTREL_IPANELMESSAGECONTROL_H

#include <string>

// What modal forms and help buttons need of the panel framework: its timed-message area, kept out
// of the way while a form is open, and the offline manual.
class IPanelMessageControl {
 public:
  // While any form is open, timed messages are neither drawn nor take pointer presses; once the
  // last has closed they are as they were before the first opened.
  virtual void modalFormOpened() = 0;
  virtual void modalFormClosed() = 0;
  // Shows the manual's page (a file name such as "GeneralSetup.hti") and returns when the user
  // has left the manual.
  virtual void showManualPage(const std::string& page) = 0;

 protected:
  ~IPanelMessageControl() = default;
};

#endif
