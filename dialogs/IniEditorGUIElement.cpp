/*
 * Passes the events and frames of the GUI tree to a settings form and learns from the form's
 * visibility that it has ended. draw marks the element for removal once the form is hidden, and
 * the next event that reaches OnEvent removes it. Nothing clears that mark, so a form hidden at
 * the first draw is lost for a later edit.
 */
#include "IniEditorGUIElement.h"

#include "CommonIniEditor.h"

#include <IGUIEnvironment.h>
#include <IGUIWindow.h>
#include <IVideoDriver.h>

using namespace irr;

namespace {

core::rect<s32> screenRect(gui::IGUIEnvironment* environment) {
  const core::dimension2du size = environment->getVideoDriver()->getScreenSize();
  return core::rect<s32>(0, 0, static_cast<s32>(size.Width), static_cast<s32>(size.Height));
}

}  // namespace

IniEditorGUIElement::IniEditorGUIElement(CommonIniEditor* formEditor, gui::IGUIElement* parent, bool closeOnChange)
    : gui::IGUIElement(gui::EGUIET_ELEMENT, formEditor->getGUIEnvironment(),
                       parent ? parent : formEditor->getGUIEnvironment()->getRootGUIElement(), -1,
                       screenRect(formEditor->getGUIEnvironment())),
      editor(formEditor),
      closeOnScreenChange(closeOnChange),
      screenSize(formEditor->getVideoDriver()->getScreenSize()) {
  // The form's window joins this element's children, so it is drawn and removed together with it.
  addChild(editor->getWindow());
  // The parent holds the only reference.
  drop();
}

IniEditorGUIElement::~IniEditorGUIElement() {
  // A form that is still open is cancelled before it is deleted; cancelCallback is not called for
  // this.
  if (editor->isVisible()) editor->cancelEdit();
  delete editor;
}

void IniEditorGUIElement::edit(IniFile* file, const std::function<void()>& onSuccess,
                               const std::function<void()>& onCancel) {
  setVisible(true);
  successCallback = onSuccess;
  cancelCallback = onCancel;
  editor->edit(file);
}

bool IniEditorGUIElement::OnEvent(const SEvent& event) {
  // Removal waits for an event because draw runs while the parent walks through its children. The
  // element may be destroyed here, so nothing may follow but the return.
  if (removeRequested) {
    remove();
    return true;
  }
  // The parent or a callback may remove this element; the extra reference keeps it alive up to the
  // drop below.
  grab();
  const bool answer = Parent ? Parent->OnEvent(event) : false;
  // Tested before the event is passed on, so a form that had already closed does not report a
  // second time.
  if (editor->isVisible()) {
    editor->processEvent(event);
    if (editor->lastSuccess()) {
      successCallback();
    } else if (!editor->isVisible() && cancelCallback) {
      cancelCallback();
    }
  }
  drop();
  return answer;
}

void IniEditorGUIElement::draw() {
  // Set directly, since setVisible would also change the form's window.
  IsVisible = editor->isVisible();
  if (!IsVisible) {
    removeRequested = true;
    return;
  }
  gui::IGUIElement::draw();
  editor->render();
  const core::dimension2du size = Environment->getVideoDriver()->getScreenSize();
  if (!closeOnScreenChange || size == screenSize) return;
  screenSize = size;
  setVisible(false);
  removeRequested = true;
}

void IniEditorGUIElement::setVisible(bool visible) {
  editor->getWindow()->setVisible(visible);
  gui::IGUIElement::setVisible(visible);
}
