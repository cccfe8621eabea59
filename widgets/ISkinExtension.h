#ifndef VANTREL_ISKINEXTENSION_H
#define VANTREL_ISKINEXTENSION_H

#include <string>

// Something an extendable skin keeps and hands out by name and id; the skin owns it.
class ISkinExtension {
 public:
  virtual ~ISkinExtension() = default;
  virtual const std::string& getName() = 0;
};

#endif
