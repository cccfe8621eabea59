#ifndef VANTREL_LAMBDAEDITBOXCALLBACK_H
#define VANTREL_LAMBDAEDITBOXCALLBACK_H

#include "IEditBoxDialogCallback.h"

#include <functional>
#include <utility>

// The answer of a text entry dialog handed to a function.
class LambdaEditBoxCallback : public IEditBoxDialogCallback {
 public:
  using Function = std::function<void(EditBoxDialog*, const wchar_t*, bool)>;
  explicit LambdaEditBoxCallback(Function onResult) : function(std::move(onResult)) {}
  void OnResult(EditBoxDialog* dialog, const wchar_t* text, bool ok) override { function(dialog, text, ok); }

 private:
  Function function;
};

#endif
