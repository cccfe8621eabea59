#ifndef VANTREL_INIEDITORGUIELEMENT_H
#define VANTREL_INIEDITORGUIELEMENT_H

#include <IGUIElement.h>

#include <functional>

class CommonIniEditor;
class IniFile;

// Runs a settings form inside the GUI tree, without a loop of its own: the events that reach the
// element go to the form, and its end is reported through one of two functions. A form closed by a
// change of the screen size reports nothing. The element removes itself at the next event after
// the form closed; its parent owns it.
class IniEditorGUIElement : public irr::gui::IGUIElement {
 public:
  // editor: owned. parent: null for the GUI root.
  IniEditorGUIElement(CommonIniEditor* editor, irr::gui::IGUIElement* parent, bool closeOnScreenChange);
  ~IniEditorGUIElement() override;

  void edit(IniFile* file, const std::function<void()>& onSuccess, const std::function<void()>& onCancel = [] {});
  CommonIniEditor* getEditor() const { return editor; }

  bool OnEvent(const irr::SEvent& event) override;
  void draw() override;
  void setVisible(bool visible) override;

 private:
  CommonIniEditor* editor;
  std::function<void()> successCallback = [] {};
  std::function<void()> cancelCallback;
  bool closeOnScreenChange;
  bool removeRequested = false;
  irr::core::dimension2du screenSize;
};

#endif
