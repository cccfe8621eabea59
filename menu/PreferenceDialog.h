#ifndef VANTREL_PREFERENCEDIALOG_H
#define VANTREL_PREFERENCEDIALOG_H

#include "MenuServices.h"
#include "preferences.h"

#include <IEventReceiver.h>
#include <SColor.h>
#include <rect.h>

#include <array>
#include <memory>
#include <string>

class BeautifulGUIImage;
class Context;
class GUI;
namespace irr {
namespace gui {
class IGUICheckBox;
class IGUIWindow;
}  // namespace gui
namespace video {
class ITexture;
}
}  // namespace irr

// The full-screen preference dialog of media/GUI/optimized_new.gui (upright screens:
// optimized_new_portrait.gui): the flying profile and the 2D chart style, with a preview of the
// combination, whether to ask again at start-up, and OK. It has no cancel: it stays until confirmed
// (or the device stops). Its loop runs only the system step besides itself; the main menu's bar is
// hidden meanwhile. A screen change stores the choices shown
// and opens the dialog anew for the new screen.
class PreferenceDialog {
 public:
  // Of services: display, whose menu bar it hides; events, which hand the profile to the panels;
  // and setChartStyle.
  PreferenceDialog(Context* context, const MenuServices& services, bool mayApplyStored, bool applyStoredNow,
                   preferences::ProfileNoted noteProfile = nullptr);
  ~PreferenceDialog();
  PreferenceDialog(const PreferenceDialog&) = delete;
  PreferenceDialog& operator=(const PreferenceDialog&) = delete;

  // Until confirmed; at once when the stored answers were applied.
  void run();
  bool isFinished() const { return finished; }

  // The choice the boxes show: the first ticked box of each group, else the last of the group.
  preferences::Stored shown() const;
  irr::gui::IGUIWindow* getWindow() const { return window; }
  irr::gui::IGUICheckBox* profileBox(int profile) const { return profiles[static_cast<size_t>(profile)]; }
  irr::gui::IGUICheckBox* styleBox(int style) const { return styles[static_cast<size_t>(style)]; }
  irr::gui::IGUICheckBox* rememberBox() const { return remember; }
  irr::gui::IGUIElement* getOkButton() const { return okButton; }
  const std::string& getPreviewName() const { return previewName; }
  // Where the description of a profile stands (the box toggles on a tap inside it).
  irr::core::rect<int> descriptionArea(int profile) const;

 private:
  void build();
  void preselect(const preferences::Stored& stored);
  void showPreview(int style, int profile);
  void onGUIEvent(const irr::SEvent::SGUIEvent& event);
  // A release on a profile's description toggles its box as a tap on the box does.
  bool onDescriptionTap(const irr::SEvent& event);
  bool anyTicked(bool profileGroup) const;
  void confirm();
  void apply(const preferences::Stored& chosen);
  void close();

  // The main menu's bar shown or hidden.
  void showMenuBar(bool visible);

  Context* context;
  MenuServices services;
  bool mayApplyStored;
  bool applyStoredNow;
  preferences::ProfileNoted noteProfile;
  std::string path;
  irr::gui::IGUIWindow* window = nullptr;
  std::unique_ptr<GUI> layout;
  std::array<irr::gui::IGUICheckBox*, preferences::profileCount> profiles{};
  std::array<irr::gui::IGUICheckBox*, preferences::styleCount> styles{};
  irr::gui::IGUICheckBox* remember = nullptr;
  irr::gui::IGUIElement* okButton = nullptr;
  std::array<irr::core::rect<int>, preferences::profileCount> descriptions{};
  BeautifulGUIImage* preview = nullptr;
  irr::video::ITexture* previewTexture = nullptr;
  std::string previewName;
  irr::video::SColor background;
  bool finished = false;
};

#endif
