#ifndef VANTREL_AMLGUIELEMENT_H
#define VANTREL_AMLGUIELEMENT_H

#include "AggregateGUIElement.h"

#include <SColor.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

class AMLParseCallback;
class Drawer2D;
class IAMLActionCallback;
class ICommonAppContext;
class XMLTag;

namespace irr {
namespace gui {
class IGUIButton;
}
namespace video {
class ITexture;
}
}  // namespace irr

// Shows one AML page as a column of toolkit elements: from text or from a file, with links (files
// in the view, web pages through the context, actions to an owner's callback), a back and forward
// history of files, zoom, language blocks, and the functions and variables that pages reach with
// enable-if, execute and set. An optional row of navigation buttons sits above the page.
class AMLGUIElement : public AggregateGUIElement {
 public:
  using Function = std::function<bool(AMLGUIElement*, XMLTag*)>;

  struct NavButton {
    std::wstring text;  // empty: no such button
    irr::s32 id;
  };
  struct NavButtons {
    // Back, forward, zoom reset, zoom out, zoom in.
    NavButton buttons[5];
    irr::f32 space;
    // -1.0 gives the row the view's own id.
    irr::f32 rowId;
  };
  // "<", ">", "1", "-", "+", ids -1, space 0.05.
  static const NavButtons defaultNavButtons;

  struct ButtonParams {
    std::string href;
    std::string action;
  };
  struct ScrollLink {
    IScrollable* scrollable = nullptr;
    ScrollBar* bar = nullptr;
  };

  // baseFolder: relative src and href values are joined to it ("/" is appended when missing).
  // containerId, scrollBarId, linkId: the ids (looks) of the page's containers, bars and links.
  // defaultTextColor: copied; null follows the skin's button-text colour.
  AMLGUIElement(ICommonAppContext* context, irr::f32 recommendedSpace, irr::f32 aspectRatio,
                bool maintainAspectRatio, irr::s32 id, irr::s32 containerId, irr::s32 scrollBarId,
                std::string baseFolder, std::string language, const NavButtons* navButtons,
                irr::gui::IGUIElement* parent, const irr::core::rect<irr::s32>& rectangle, irr::s32 linkId,
                irr::video::SColor* defaultTextColor);
  ~AMLGUIElement() override;

  // Builds the page; false when it has a fatal error (whose text then stands in its place).
  bool setCode(const std::string& code, bool pageFlag);
  // The markup of the page shown last.
  const std::string& getCode() const { return code; }
  // takeFolder: the file's folder becomes the base folder.
  bool setCodeFromFile(const std::string& path, bool pageFlag, bool takeFolder);
  bool gotoFile(const std::string& path);
  bool goBack();
  bool goForward();
  bool parseAndCreateGUI();
  // An absolute factor on every text's scale; the page keeps its scroll positions.
  void changeZoom(irr::f32 zoom);
  irr::f32 getZoom() const { return zoom; }
  bool setLanguage(const std::string& language);
  const std::string& getLanguage() const { return language; }
  // Removes the page; variables, functions, textures and history stay.
  void clear();
  bool hasContent() const { return contentShown; }
  irr::video::SColor getDefaultTextColor() const;
  // Not owned.
  void setActionCallback(IAMLActionCallback* callback) { actionCallback = callback; }
  void setVariable(const std::string& name, const std::string& value);
  // An empty string for a name never set.
  const std::string& getVariable(const std::string& name) const;
  void addFunction(const std::string& name, const Function& function);
  // Entered by the current page's id attributes; null when none.
  irr::gui::IGUIElement* getElementById(const std::string& id) const;
  const std::string& getBaseFolder() const { return baseFolder; }
  const std::string& getCurrentFile() const { return currentFile; }
  // The page's root column, its error text or the spacer before the first page.
  IAggregatableGUIElement* getContent() const { return content; }
  AggregateGUIElement* getNavigationRow() const { return navigationRow; }
  irr::gui::IGUIButton* getNavigationButton(int index) const { return navigation[index]; }

  bool OnEvent(const irr::SEvent& event) override;

 private:
  friend class AMLParseCallback;

  // Removes the page's elements and tables; has content stays as it is.
  void removePage();
  void buildNavigationRow(const NavButtons& buttons, irr::s32 ownId);
  void setContent(IAggregatableGUIElement* element);
  // A centred text in place of the page.
  void showMessage(const std::wstring& text);
  void releaseTextures();
  // True when the click was a file link, which the view consumes.
  bool followLink(const ButtonParams& link);
  bool onNavigationClick(irr::gui::IGUIElement* caller);
  bool loadCurrentFile();

  std::string language;
  bool pageFlag = true;
  std::string code = "<empty />";
  AggregateGUIElement* navigationRow = nullptr;
  irr::gui::IGUIButton* navigation[5] = {};
  irr::f32 navigationSpace = 0.0f;
  std::map<irr::gui::IGUIElement*, ButtonParams> links;
  IAMLActionCallback* actionCallback = nullptr;
  IAggregatableGUIElement* content = nullptr;
  irr::u32 contentIndex = 0;
  irr::s32 containerId;
  irr::s32 scrollBarId;
  irr::s32 linkId;
  ICommonAppContext* context;
  Drawer2D* drawer;
  std::vector<std::string> backStack;
  std::vector<std::string> forwardStack;
  std::string currentFile;
  irr::f32 zoom = 1.0f;
  std::string baseFolder;
  std::map<std::string, ScrollLink> scrollLinks;
  // Only textures the pages brought into the driver's cache, which loading a file releases.
  std::set<irr::video::ITexture*> textures;
  std::optional<irr::video::SColor> defaultTextColor;
  bool contentShown = false;
  std::unordered_map<std::string, std::string> variables;
  std::unordered_map<std::string, irr::gui::IGUIElement*> ids;
  std::unordered_map<std::string, Function> functions;
};

#endif
