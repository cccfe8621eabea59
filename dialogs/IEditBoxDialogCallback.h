#ifndef VANTREL_IEDITBOXDIALOGCALLBACK_H
#define VANTREL_IEDITBOXDIALOGCALLBACK_H

class EditBoxDialog;

// Receives the one answer of a text entry dialog: the text (valid during the call only) and
// whether it was confirmed.
class IEditBoxDialogCallback {
 public:
  virtual ~IEditBoxDialogCallback() = default;
  virtual void OnResult(EditBoxDialog* dialog, const wchar_t* text, bool ok) = 0;
};

#endif
