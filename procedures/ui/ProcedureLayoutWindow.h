#ifndef VANTREL_PROCEDURELAYOUTWINDOW_H
#define VANTREL_PROCEDURELAYOUTWINDOW_H

#include <rect.h>

#include <initializer_list>
#include <memory>
#include <string>

class Context;
class GUI;
namespace irr {
namespace gui {
class IGUIElement;
class IGUIWindow;
}  // namespace gui
}  // namespace irr

// The full-screen window of a procedure dialog whose elements come from a layout file: built
// hidden, without title bar or close button, from "media/GUI/<name>.gui", or from
// "<name>_portrait.gui" while the screen stands upright. The window is a child of the GUI root and
// is removed with this object.
class ProcedureLayoutWindow {
 public:
  ProcedureLayoutWindow(Context* context, const std::string& name, const irr::core::rect<int>& screen);
  ~ProcedureLayoutWindow();
  ProcedureLayoutWindow(const ProcedureLayoutWindow&) = delete;
  ProcedureLayoutWindow& operator=(const ProcedureLayoutWindow&) = delete;

  // Whether the layout gave every one of the ids; the missing ones are said in the log.
  bool provides(std::initializer_list<const char*> ids) const;
  // Null when the layout has no element of the id.
  irr::gui::IGUIElement* element(const std::string& id) const;
  template <typename T>
  T* get(const std::string& id) const {
    return static_cast<T*>(element(id));
  }
  // (0, 0, 0, 0) when the layout has no special rectangle of the id.
  irr::core::rect<int> special(const std::string& id) const;
  // The skin's button style of the name, set as the button's element id.
  void styleButton(const std::string& id, const char* style) const;
  irr::gui::IGUIWindow* getWindow() const { return window; }
  const std::string& getLayoutPath() const { return path; }

 private:
  Context* context;
  std::string path;
  irr::gui::IGUIWindow* window = nullptr;
  std::unique_ptr<GUI> layout;
};

#endif
