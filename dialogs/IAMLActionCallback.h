#ifndef VANTREL_IAMLACTIONCALLBACK_H
#define VANTREL_IAMLACTIONCALLBACK_H

#include <string>

// Receives the action text of a link clicked in an AML view.
class IAMLActionCallback {
 public:
  virtual ~IAMLActionCallback() = default;
  virtual void OnAction(const std::string& action) = 0;
};

#endif
