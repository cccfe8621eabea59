#ifndef VANTREL_IPILOTQUESTION_H
#define VANTREL_IPILOTQUESTION_H

#include <functional>
#include <string>

// A question to the pilot that does not block its caller: the answer comes later on the main
// thread, true for the first button. The caller keeps the answer harmless once it has gone.
class IPilotQuestion {
 public:
  virtual ~IPilotQuestion() = default;
  virtual void ask(const std::wstring& text, const std::wstring& yes, const std::wstring& no,
                   std::function<void(bool)> answer) = 0;
};

#endif
