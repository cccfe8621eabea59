/*
 * Shows a page written in AML, with an optional row of buttons for history and zoom. Text comes in
 * through setCode, or from files through gotoFile, goBack and goForward, which all end in
 * setCodeFromFile. Both ways store the text and call parseAndCreateGUI, which replaces the page by
 * feeding the text to a parser whose callback builds the elements. Zoom and language changes
 * rebuild from the stored text without reading the file again. The tables of ids, links and scroll
 * bars belong to the current page and are emptied with it.
 */
#include "AMLGUIElement.h"

#include "AMLParseCallback.h"
#include "AggregatableGUIElementAdapter.h"
#include "BeautifulGUIText.h"
#include "EmptyGUIElement.h"
#include "ICommonAppContext.h"
#include "IAMLActionCallback.h"
#include "ScrollBar.h"
#include "XMLParser.h"
#include "diagnostics.h"
#include "stringUtils.h"
#include "textWrapping.h"
#include "utf8.h"

#include <IFileSystem.h>
#include <IGUIButton.h>
#include <IGUIEnvironment.h>
#include <IGUISkin.h>
#include <IReadFile.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <cmath>
#include <vector>

using namespace irr;

namespace {

const core::rect<s32> noRect(0, 0, 0, 0);

// These are indices into both the NavButtons entries and the navigation array, so their order must
// match that of defaultNavButtons.
enum NavIndex { BACK = 0, FORWARD = 1, ZOOM_RESET = 2, ZOOM_OUT = 3, ZOOM_IN = 4 };

// Ensures that a relative link can be appended directly: "." becomes "./", and "./" stays.
std::string withDelimiter(const std::string& folder) {
  return !folder.empty() && folder.back() == '/' ? folder : folder + "/";
}

std::string folderOf(const std::string& path) {
  const std::string folder = stripFile(path);
  return folder.empty() ? "./" : folder;
}

// The file's bytes up to the first zero byte; false when it cannot be opened.
bool readWholeFile(io::IFileSystem* fileSystem, const std::string& path, std::string& code) {
  io::IReadFile* file = fileSystem->createAndOpenFile(path.c_str());
  if (!file) return false;
  std::vector<char> bytes(static_cast<size_t>(file->getSize()));
  const s32 read = bytes.empty() ? 0 : file->read(bytes.data(), static_cast<u32>(bytes.size()));
  // The file came with a reference of our own, which is given back as soon as the bytes are
  // copied.
  file->drop();
  // A short or failed read leaves fewer bytes than the file's size, so the unused rest is cut off.
  bytes.resize(read > 0 ? static_cast<size_t>(read) : 0);
  code.assign(bytes.data(), bytes.size());
  code = code.c_str();
  return true;
}

}  // namespace

const AMLGUIElement::NavButtons AMLGUIElement::defaultNavButtons = {
    {{L"<", -1}, {L">", -1}, {L"1", -1}, {L"-", -1}, {L"+", -1}}, 0.05f, -1.0f};

AMLGUIElement::AMLGUIElement(ICommonAppContext* appContext, f32 recommendedSpace, f32 aspectRatio,
                             bool maintainAspectRatio, s32 id, s32 containerElementId, s32 scrollBarElementId,
                             std::string folder, std::string pageLanguage, const NavButtons* navButtons,
                             gui::IGUIElement* parent, const core::rect<s32>& rectangle, s32 linkElementId,
                             video::SColor* textColor)
    : AggregateGUIElement(appContext->getIrrlichtDevice()->getGUIEnvironment(), recommendedSpace, aspectRatio,
                          recommendedSpace, aspectRatio, maintainAspectRatio, false, false, {}, {}, false, id,
                          nullptr, parent, rectangle),
      language(std::move(pageLanguage)),
      containerId(containerElementId),
      scrollBarId(scrollBarElementId),
      linkId(linkElementId),
      context(appContext),
      drawer(appContext->getDrawer()),
      baseFolder(withDelimiter(folder)) {
  // The colour is copied, so the caller's object need not outlive the constructor.
  if (textColor) defaultTextColor = *textColor;
  // The row must be added before any content, because contentIndex counts on it being the first
  // sub-element.
  if (navButtons) buildNavigationRow(*navButtons, id);
  setContent(new EmptyGUIElement(Environment, 1.0f - navigationSpace, 1.0f, 1.0f - navigationSpace, 1.0f, false,
                                 false, -1, nullptr, nullptr, noRect));
}

AMLGUIElement::~AMLGUIElement() = default;

void AMLGUIElement::buildNavigationRow(const NavButtons& buttons, s32 ownId) {
  navigationSpace = buttons.space;
  // A rowId of -1 means that the row shares the id of this element.
  const s32 rowId = buttons.rowId == -1.0f ? ownId : static_cast<s32>(buttons.rowId);
  navigationRow = new AggregateGUIElement(Environment, navigationSpace, 1.0f, navigationSpace, 1.0f, false, true,
                                          false, {}, {}, false, rowId, nullptr, nullptr, noRect);
  bool first = true;
  for (int i = 0; i < 5; ++i) {
    const NavButton& entry = buttons.buttons[i];
    // An entry without text gets no button. Spacers go only between buttons that exist, so leaving
    // out the first one makes no gap at the start.
    if (entry.text.empty()) continue;
    if (!first) {
      navigationRow->addSubElement(
          new EmptyGUIElement(Environment, 0.25f, 1.0f, 0.25f, 1.0f, false, false, -1, nullptr, nullptr, noRect));
    }
    first = false;
    navigation[i] = Environment->addButton(noRect, nullptr, entry.id, entry.text.c_str());
    navigationRow->addSubElement(new AggregatableGUIElementAdapter(Environment, 1.0f, 1.0f, false, navigation[i],
                                                                   false, 0, nullptr, nullptr, noRect));
  }
  addSubElement(navigationRow);
  // Hidden until setCode or setCodeFromFile has a page to show.
  navigationRow->setVisible(false);
  // The row is sub-element 0 and the page follows at 1, the index by which removePage removes it.
  contentIndex = 1;
}

// Does not remove earlier content, so removePage must have run before, except in the constructor.
// The layout update gives the new element its size at once, which parseAndCreateGUI reads for
// wrapping an error message.
void AMLGUIElement::setContent(IAggregatableGUIElement* element) {
  content = element;
  addSubElement(element);
  updateAbsolutePosition();
}

// Takes away the page but keeps its text, the history and the variables.
void AMLGUIElement::clear() {
  removePage();
  contentShown = false;
}

// The tables point to elements of the page, so they must not survive it. Does nothing more when
// there is no content.
void AMLGUIElement::removePage() {
  ids.clear();
  links.clear();
  scrollLinks.clear();
  if (content) removeSubElement(contentIndex);
  content = nullptr;
}

video::SColor AMLGUIElement::getDefaultTextColor() const {
  if (defaultTextColor) return *defaultTextColor;
  return Environment->getSkin()->getColor(gui::EGDC_BUTTON_TEXT);
}

void AMLGUIElement::showMessage(const std::wstring& text) {
  setContent(new BeautifulGUIText(text.c_str(), getDefaultTextColor(), 0.0f, nullptr, true, true, Environment,
                                  1.0f - navigationSpace, -1, 1.0f, nullptr, nullptr, noRect));
}

// Returns false after a parse error; the page built so far is then replaced by the message and its
// line number.
bool AMLGUIElement::parseAndCreateGUI() {
  removePage();
  auto* root = new AggregateGUIElement(Environment, 1.0f - navigationSpace, 1.0f, 1.0f, 1.0f, false, false, false,
                                       {}, {}, false, containerId, nullptr, nullptr, noRect);
  setContent(root);
  AMLParseCallback callback(this, root);
  {
    XMLParser parser(&callback);
    int line = 1;
    for (const char c : code) {
      if (c == '\n') ++line;
      parser.parse(c);
      if (!callback.isSuccessful()) break;
    }
    if (!callback.isSuccessful()) {
      // The width must be read before removePage, which takes the root away.
      const s32 width = root->getAbsolutePosition().getWidth();
      removePage();
      const std::wstring message = callback.getErrorText() + L"\nIn line: " + std::to_wstring(line);
      diagText("Error: " + convertWStringToUtf8String(message) + "\n");
      // A negative width would turn into a huge number in the unsigned cast, so it is raised to 0.
      showMessage(makeWordWrappedText(message, static_cast<unsigned>(width > 0 ? width : 0),
                                      Environment->getSkin()->getFont(gui::EGDF_DEFAULT), true, true));
      return false;
    }
    callback.OnFinishFile(&parser);
  }
  // The elements were added after setContent laid out the empty root, so positions are computed
  // again.
  updateAbsolutePosition();
  return true;
}

// Leaves the history, the textures and the base folder alone, so relative links in the text
// resolve against the folder in force before.
bool AMLGUIElement::setCode(const std::string& pageCode, bool flag) {
  if (navigationRow) navigationRow->setVisible(true);
  // The focus may lie on an element of the page about to be removed.
  Environment->setFocus(nullptr);
  code = pageCode;
  pageFlag = flag;
  const bool built = parseAndCreateGUI();
  // Set after a parse error too, since the message is then the content.
  contentShown = true;
  return built;
}

// Must run only when no element draws these textures any more, as the driver gives them up here.
void AMLGUIElement::releaseTextures() {
  video::IVideoDriver* driver = Environment->getVideoDriver();
  for (video::ITexture* texture : textures) driver->removeTexture(texture);
  textures.clear();
}

// The old page is gone before the file is opened, so when opening fails the message stands in its
// place.
bool AMLGUIElement::setCodeFromFile(const std::string& path, bool flag, bool takeFolder) {
  Environment->setFocus(nullptr);
  // The page goes before its textures do.
  clear();
  releaseTextures();
  std::string fileCode;
  if (!readWholeFile(context->getIrrlichtDevice()->getFileSystem(), path, fileCode)) {
    showMessage(L"File could not be opened: " + convertUtf8ToWString(path));
    return false;
  }
  // Changed only once the file has been read; a failed load keeps the old folder.
  if (takeFolder) baseFolder = folderOf(path);
  if (navigationRow) navigationRow->setVisible(true);
  Environment->setFocus(nullptr);
  code = fileCode;
  pageFlag = flag;
  const bool built = parseAndCreateGUI();
  contentShown = true;
  return built;
}

bool AMLGUIElement::loadCurrentFile() { return setCodeFromFile(currentFile, true, true); }

// Works like a browser's history: after A and B the back stack holds A; goBack then moves B to the
// forward stack, and opening C from there empties that stack. The path becomes the current file
// even if it cannot be opened.
bool AMLGUIElement::gotoFile(const std::string& path) {
  if (!currentFile.empty()) backStack.push_back(currentFile);
  currentFile = path;
  forwardStack.clear();
  return loadCurrentFile();
}

// False means either that there is nothing to go back to or that the file failed to load.
bool AMLGUIElement::goBack() {
  if (backStack.empty()) return false;
  if (!currentFile.empty()) forwardStack.push_back(currentFile);
  currentFile = backStack.back();
  backStack.pop_back();
  return loadCurrentFile();
}

bool AMLGUIElement::goForward() {
  if (forwardStack.empty()) return false;
  if (!currentFile.empty()) backStack.push_back(currentFile);
  currentFile = forwardStack.back();
  forwardStack.pop_back();
  return loadCurrentFile();
}

// The rebuild replaces the scroll bars, so their positions are saved by name and given to the bars
// found under the same names afterwards.
void AMLGUIElement::changeZoom(f32 newZoom) {
  zoom = newZoom;
  std::map<std::string, f32> positions;
  for (const auto& entry : scrollLinks)
    if (entry.second.bar) positions[entry.first] = entry.second.bar->getPos();
  parseAndCreateGUI();
  for (const auto& entry : positions) {
    const auto found = scrollLinks.find(entry.first);
    if (found != scrollLinks.end() && found->second.bar) found->second.bar->setPos(entry.second, true);
  }
}

// Unlike changeZoom, this does not carry the scroll positions over.
bool AMLGUIElement::setLanguage(const std::string& newLanguage) {
  language = newLanguage;
  return parseAndCreateGUI();
}

void AMLGUIElement::setVariable(const std::string& name, const std::string& value) { variables[name] = value; }

// An unknown name gives a static empty string and, other than with the map's index operator, adds
// no entry.
const std::string& AMLGUIElement::getVariable(const std::string& name) const {
  static const std::string none;
  const auto found = variables.find(name);
  return found == variables.end() ? none : found->second;
}

void AMLGUIElement::addFunction(const std::string& name, const Function& function) { functions[name] = function; }

// The pointer is good only until the page is next replaced, which zooming and a new language also
// do.
gui::IGUIElement* AMLGUIElement::getElementById(const std::string& id) const {
  const auto found = ids.find(id);
  return found == ids.end() ? nullptr : found->second;
}

// The action runs first and does not stop the link. The result is true only when gotoFile has
// replaced the page, which tells OnEvent that the clicked element may be gone. A path starting
// with "/" is used as it is; with the base folder "./", "help.aml" becomes "./help.aml".
bool AMLGUIElement::followLink(const ButtonParams& link) {
  if (!link.action.empty() && actionCallback) actionCallback->OnAction(link.action);
  if (link.href.empty()) return false;
  if (isStringPrefixEqual(link.href, "http:") || isStringPrefixEqual(link.href, "https:")) {
    context->gotoURL(link.href);
    return false;
  }
  gotoFile(link.href[0] == '/' ? link.href : baseFolder + link.href);
  return true;
}

bool AMLGUIElement::onNavigationClick(gui::IGUIElement* caller) {
  if (caller == navigation[BACK]) {
    goBack();
  } else if (caller == navigation[FORWARD]) {
    goForward();
  } else if (caller == navigation[ZOOM_RESET]) {
    changeZoom(1.0f);
  } else if (caller == navigation[ZOOM_OUT]) {
    changeZoom(zoom / 1.1f);
  } else if (caller == navigation[ZOOM_IN]) {
    // Steps multiply: two from 1 give 1.21, and zooming out divides by the same factor.
    changeZoom(zoom * 1.1f);
  } else {
    return false;
  }
  return true;
}

bool AMLGUIElement::OnEvent(const SEvent& event) {
  if (event.EventType == EET_GUI_EVENT && event.GUIEvent.EventType == gui::EGET_BUTTON_CLICKED) {
    gui::IGUIElement* caller = event.GUIEvent.Caller;
    const auto link = links.find(caller);
    if (link != links.end()) {
      // A copy: following the link rebuilds the page and its table.
      const ButtonParams params = link->second;
      // The event must not go on to the base class here, since its caller belonged to the replaced
      // page.
      if (followLink(params)) return true;
    } else if (caller) {
      // The buttons of the row outlive a change of page, so the result is not needed and the event
      // still goes to the base class.
      onNavigationClick(caller);
    }
  }
  return AggregateGUIElement::OnEvent(event);
}
