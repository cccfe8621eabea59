/*
 * Builds a page's elements from the parser's tag events, with a stack of levels whose last entry
 * is the innermost open container. Containers, images, spacers and bars are made at their opening
 * tags, a text only at its closing tag, when its content is complete. Each level adds up the
 * pixels its content takes along and across its axis, and a closing container hands these sums to
 * its parent. Ids, links, scroll pairs, variables and textures go into the view's own tables.
 * After the first failure the tag handlers build nothing more.
 */
#include "AMLParseCallback.h"

#include "AMLGUIElement.h"
#include "BeautifulGUIButton.h"
#include "BeautifulGUIImage.h"
#include "BeautifulGUIText.h"
#include "EmptyGUIElement.h"
#include "FlexibleFont.h"
#include "ScrollBar.h"
#include "XMLParser.h"
#include "convertTo.h"
#include "diagnostics.h"
#include "textWrapping.h"
#include "utf8.h"

#include <IGUIEnvironment.h>
#include <IGUISkin.h>
#include <IVideoDriver.h>

#include <algorithm>
#include <cmath>

using namespace irr;

namespace {

// Pages come from outside too: values far beyond any sensible page are held to these bounds, so
// that the layout's pixel arithmetic stays finite.
constexpr float maxSpace = 1000.0f;
constexpr float minAspectRatio = 0.001f;
constexpr float maxAspectRatio = 1000.0f;
constexpr float maxScale = 100.0f;
constexpr float maxWrapWidth = 1.0e6f;

// The negated comparison also catches NaN, which compares false with any number and so becomes the
// lower bound. limited(1500, 0, 1000) gives 1000.
float limited(float value, float low, float high) {
  if (!(value >= low)) return low;
  return value > high ? high : value;
}

// Absent and empty attributes look the same to callers. The static empty string gives the returned
// reference something lasting to point to.
const std::string& attribute(const XMLTag* tag, const std::string& name) {
  static const std::string none;
  const auto found = tag->attributes.find(name);
  return found == tag->attributes.end() ? none : found->second;
}

bool hasValue(const XMLTag* tag, const std::string& name) { return !attribute(tag, name).empty(); }

const core::rect<s32> amlParseNoRect(0, 0, 0, 0);

}  // namespace

// The root level counts as a column. It stays on the stack for the whole parse, so level() always
// has an entry to return.
AMLParseCallback::AMLParseCallback(AMLGUIElement* amlView, AggregateGUIElement* root) : view(amlView) {
  const core::rect<s32>& area = root->getAbsolutePosition();
  AggregationLevel page{root, false, static_cast<float>(area.getWidth()), static_cast<float>(area.getHeight())};
  levels.push_back(page);
}

bool AMLParseCallback::getBooleanValue(const std::string& value, bool defaultValue) {
  if (value == "yes") return true;
  if (value == "no") return false;
  return defaultValue;
}

float AMLParseCallback::getF32Value(const std::string& value, float defaultValue) {
  if (value.empty() || value == "auto") return defaultValue;
  return convertStringTo<float>(value);
}

video::SColor AMLParseCallback::getColorValue(const std::string& value, video::SColor defaultValue) {
  std::string compact;
  // Blanks go first, so that "255, 0, 0" splits into the same pieces as "255,0,0".
  for (const char c : value)
    if (c != ' ' && c != '\t') compact += c;
  if (compact.empty()) return defaultValue;
  video::SColor color = defaultValue;
  size_t start = 0;
  for (int index = 0;; ++index) {
    const size_t comma = compact.find(',', start);
    // For the last piece comma is npos and the length becomes huge, which substr cuts at the end
    // of the string. The mask wraps instead of clamping: 300 becomes 44 and -1 becomes 255.
    const u32 component = static_cast<u32>(convertStringTo<int>(compact.substr(start, comma - start))) & 0xffu;
    switch (index) {
      case 0: color.setRed(component); break;
      case 1: color.setGreen(component); break;
      case 2: color.setBlue(component); break;
      default: color.setAlpha(component);
    }
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return color;
}

void AMLParseCallback::addElementIdIfAvail(gui::IGUIElement* element, XMLTag* tag) {
  const auto found = tag->attributes.find("id");
  if (found == tag->attributes.end()) return;
  // emplace leaves an existing entry alone. A duplicate is only reported and the page goes on,
  // with lookups still finding the first element.
  if (!view->ids.emplace(found->second, element).second) diagText("Error: Duplicate id: " + found->second + "\n");
}

// Only records the failure; the caller must still return by itself before it builds anything from
// the bad tag.
void AMLParseCallback::fail(const std::string& text) {
  success = false;
  errorText = convertUtf8ToWString(text);
}

// missingResult decides what an unknown name means: a condition passes, so its tag is shown, while
// an execute tag simply does nothing.
bool AMLParseCallback::callFunction(const std::string& name, XMLTag* tag, bool missingResult) {
  const auto found = view->functions.find(name);
  if (found == view->functions.end()) {
    diagText("Error: Function " + name + " not found.\n");
    return missingResult;
  }
  // A copy: the function may register another under its own name.
  const AMLGUIElement::Function function = found->second;
  return function(view, tag);
}

bool AMLParseCallback::passesCondition(XMLTag* tag) {
  const auto found = tag->attributes.find("enable-if");
  return found == tag->attributes.end() || callFunction(found->second, tag, true);
}

void AMLParseCallback::OnOpenTag(XMLParser* parser) {
  // Counts the open tags inside a switched-off one, so that its own closing tag can be told from
  // those of its children. A child takes the count from 1 to 2 and back, and the outer closing tag
  // brings it to 0.
  if (skipDepth != 0) {
    ++skipDepth;
    return;
  }
  if (!success || !languageEnabled) return;
  XMLTag* tag = parser->getCurrentDOM();
  // Asked ahead of the tag names, so enable-if works on control tags such as set and execute too.
  if (!passesCondition(tag)) {
    skipDepth = 1;
    return;
  }
  const std::string& name = tag->name;
  if (name == "aggregate" || name == "link") {
    openContainer(tag, name == "link");
  } else if (name == "img") {
    openImage(tag);
  } else if (name == "empty") {
    openSpacer(tag);
  } else if (name == "scrollbar") {
    openScrollBar(tag);
  } else if (name == "lang" || name == "translation" || name == "defaultLang" || name == "set" ||
             name == "execute") {
    openControlTag(tag);
  } else if (name != "text" && name != "span") {
    fail("Unknown opening tag: " + name);
  }
}

// Language blocks depend on their order: defaultLang shows only if no lang before it in the
// translation matched. With the view's language "de", a lang "en" is switched off, a lang "de" is
// shown and sets languageMatched, and a following defaultLang is then switched off.
void AMLParseCallback::openControlTag(XMLTag* tag) {
  const std::string& name = tag->name;
  if (name == "translation") {
    languageMatched = false;
  } else if (name == "lang") {
    languageEnabled = attribute(tag, "label") == view->language;
    languageMatched = languageMatched || languageEnabled;
  } else if (name == "defaultLang") {
    languageEnabled = !languageMatched;
  } else if (name == "set") {
    for (const auto& entry : tag->attributes) view->variables[entry.first] = entry.second;
  } else {
    callFunction(attribute(tag, "function"), tag, false);
  }
}

void AMLParseCallback::openContainer(XMLTag* tag, bool isLink) {
  const AggregationLevel& parent = level();
  const bool horizontal = attribute(tag, "align") == "horizontal";
  const bool sizeFromChildren = attribute(tag, "space") == "child";
  // For "child" the 1.0 is a placeholder until closeContainer knows the size of the content.
  const float space = sizeFromChildren ? 1.0f : limited(getF32Value(attribute(tag, "space"), 1.0f), 0.0f, maxSpace);
  // A child-sized container has to run across its parent, because its space is computed from its
  // cross length. With the same alignment, its children's shares would refer to the very length
  // being looked for.
  if (sizeFromChildren && horizontal == parent.horizontal) {
    fail("Previous aggregation has same alignment as current aggregation.\nThis is not possible in combination "
         "with automatically using the children's size for the current aggregation size.");
    return;
  }
  const float aspect = limited(getF32Value(attribute(tag, "aspectRatio"), 1.0f), minAspectRatio, maxAspectRatio);
  // Aggregates scroll unless the page says "no", links only if it says "yes".
  const bool scrollable = getBooleanValue(attribute(tag, "scrollable"), !isLink);
  gui::IGUIEnvironment* environment = view->Environment;
  AggregateGUIElement* container;
  if (isLink) {
    container = new BeautifulGUIButton(environment, space, aspect, true, horizontal, scrollable, {}, {},
                                       view->linkId, nullptr, nullptr, amlParseNoRect);
    view->links[container] = {attribute(tag, "href"), attribute(tag, "action")};
  } else {
    container = new AggregateGUIElement(environment, space, aspect, 1.0f, 1.0f, hasValue(tag, "aspectRatio"),
                                        horizontal, scrollable, {}, {}, false, view->containerId, nullptr, nullptr,
                                        amlParseNoRect);
  }
  addElementIdIfAvail(container, tag);
  parent.aggregation->addSubElement(container);
  // The new level's pixel size is the parent's, cut by the share along the parent's axis: space
  // 0.5 in a row 800 wide gives width 400 and the full height. Texts inside are wrapped and
  // measured against it.
  AggregationLevel opened{container, horizontal, parent.width, parent.height};
  if (parent.horizontal) {
    opened.width = space * parent.width;
  } else {
    opened.height = space * parent.height;
  }
  opened.sizeFromChildren = sizeFromChildren;
  // Growing the vector may move its entries and leave the parent reference dangling, so the parent
  // must not be used past this point.
  levels.push_back(opened);
  const std::string& scrollId = attribute(tag, "scrollId");
  // Whichever of container and bar comes first creates the entry. A later container with the same
  // scroll id replaces the earlier one.
  if (!scrollId.empty()) view->scrollLinks[scrollId].scrollable = container;
}

void AMLParseCallback::openImage(XMLTag* tag) {
  video::IVideoDriver* driver = view->Environment->getVideoDriver();
  const io::path path = (view->baseFolder + attribute(tag, "src")).c_str();
  // Has to be asked before getTexture, which itself puts the file into the driver's cache and
  // would make each texture look like somebody else's.
  const bool cached = driver->findTexture(path) != nullptr;
  video::ITexture* texture = driver->getTexture(path);
  if (!texture) {
    fail("Image could not be loaded, please check the src attribute.");
    return;
  }
  // Textures that others loaded stay theirs.
  if (!cached) view->textures.insert(texture);
  const float space = limited(getF32Value(attribute(tag, "space"), 1.0f), 0.0f, maxSpace);
  const video::SColor color = getColorValue(attribute(tag, "color"), video::SColor(255, 255, 255, 255));
  auto* image = new BeautifulGUIImage(view->drawer, texture, view->Environment, space, true, -1, color, nullptr,
                                      nullptr, amlParseNoRect);
  account(image);
  level().aggregation->addSubElement(image);
  addElementIdIfAvail(image, tag);
}

void AMLParseCallback::openSpacer(XMLTag* tag) {
  const float space = limited(getF32Value(attribute(tag, "space"), 1.0f), 0.0f, maxSpace);
  const float aspect = limited(getF32Value(attribute(tag, "aspectRatio"), 1.0f), minAspectRatio, maxAspectRatio);
  auto* spacer = new EmptyGUIElement(view->Environment, space, aspect, space, aspect,
                                     hasValue(tag, "aspectRatio"), false, -1, nullptr, nullptr, amlParseNoRect);
  account(spacer);
  level().aggregation->addSubElement(spacer);
  addElementIdIfAvail(spacer, tag);
}

void AMLParseCallback::openScrollBar(XMLTag* tag) {
  const float space = limited(getF32Value(attribute(tag, "space"), 0.1f), 0.0f, maxSpace);
  const bool horizontal = attribute(tag, "align") == "horizontal";
  auto* bar = new ScrollBar(view->Environment, space, horizontal, view->scrollBarId, nullptr, nullptr, amlParseNoRect,
                            true);
  account(bar);
  level().aggregation->addSubElement(bar);
  const std::string& scrollId = attribute(tag, "scrollId");
  if (!scrollId.empty()) view->scrollLinks[scrollId].bar = bar;
  addElementIdIfAvail(bar, tag);
}

// Does the counting only; the caller adds the element to the container. Extents along the axis are
// summed, while across it the largest one counts, as the tallest item sets the height of a row.
void AMLParseCallback::account(IAggregatableGUIElement* element) {
  AggregationLevel& current = level();
  const float axis = current.axisLength();
  const float cross = element->getOtherSpaceForAspectRatio(current.horizontal, axis, 0.0f);
  current.crossLength = std::max(current.crossLength, cross);
  current.usedLength += element->getThisSpace(axis);
}

void AMLParseCallback::OnCloseTag(XMLParser* parser) {
  // The closing tag that brings the count to 0 belongs to the switched-off tag itself. It returns
  // as well, since that tag opened no level that could be closed.
  if (skipDepth != 0) {
    --skipDepth;
    return;
  }
  if (!success) return;
  XMLTag* tag = parser->getCurrentDOM();
  // A closing tag while nothing was open: there is nothing to close.
  if (!tag) return;
  const std::string& name = tag->name;
  // Containers in a switched-off language block were never pushed, so their closing tags must not
  // pop a level. Only the end of the block itself switches building on again.
  if (!languageEnabled) {
    languageEnabled = name == "lang" || name == "defaultLang";
    return;
  }
  if (name == "aggregate" || name == "link") {
    closeContainer();
  } else if (name == "text") {
    closeText(tag);
  } else if (name == "translation") {
    languageMatched = false;
  } else if (name != "img" && name != "empty" && name != "scrollbar" && name != "lang" && name != "defaultLang" &&
             name != "set" && name != "execute" && name != "span") {
    fail("Unknown/invalid closing tag: " + name);
  }
}

void AMLParseCallback::closeContainer() {
  // The page's own column is never closed.
  if (levels.size() < 2) return;
  // A copy, because pop_back destroys the entry.
  const AggregationLevel closed = levels.back();
  levels.pop_back();
  AggregationLevel& parent = level();
  // Replaces the placeholder space by the measured one: a row whose tallest text is 30 pixels, in
  // a column 600 high, gets 30 / 600 = 0.05. A parent without length gives 0 instead of a division
  // by zero.
  if (closed.sizeFromChildren) {
    const float axis = parent.axisLength();
    const float space = axis > 0.0f ? limited(closed.crossLength / axis, 0.0f, maxSpace) : 0.0f;
    closed.aggregation->setRecommendedSpace(space);
    closed.aggregation->setRecommendedActiveSpace(space);
  }
  // For a container that runs across its parent the two lengths swap roles: what it used along its
  // own axis is the parent's cross extent.
  parent.crossLength = std::max(parent.crossLength, closed.usedLength);
  parent.usedLength += closed.crossLength;
}

void AMLParseCallback::closeText(XMLTag* tag) {
  gui::IGUIEnvironment* environment = view->Environment;
  gui::IGUIFont* font = environment->getSkin()->getFont(gui::EGDF_DEFAULT);
  auto* flexible = dynamic_cast<FlexibleFont*>(font);
  const core::vector2df originalScale = flexible ? flexible->getDefaultScale() : core::vector2df(1.0f, 1.0f);
  const float scale = limited(getF32Value(attribute(tag, "scale"), 1.0f) * view->zoom, 0.0f, maxScale);
  // The font belongs to the skin and is shared, so the original scale must be restored on every
  // way out of this method. Wrapping and measuring below depend on the changed scale. A scale of
  // 1.5 at zoom 2 gives 3 times the original.
  if (flexible) flexible->setDefaultScale(originalScale * scale);

  const AggregationLevel& current = level();
  std::wstring text = convertUtf8ToWString(tag->text.str());
  const std::string& spaceValue = attribute(tag, "space");
  const bool spaceGiven = !spaceValue.empty() && spaceValue != "auto";
  // Without a given space this number has no effect, as the measured size takes its place below.
  const float given = limited(convertStringTo<float>(spaceValue), -maxSpace, maxSpace);
  // In a row, a text without a space stays unwrapped, since its own length decides its width. With
  // space 0.25 in a row 800 wide it wraps at 200 pixels; in a column it wraps at the column's
  // width.
  if (!current.horizontal || spaceGiven) {
    const float width = current.horizontal ? given * current.width : current.width;
    // The limit comes before the cast, because converting a negative or too large float to
    // unsigned is undefined.
    text = makeWordWrappedText(text, static_cast<unsigned>(limited(width, 0.0f, maxWrapWidth)), font, true, true);
  }
  const core::dimension2du size = font ? font->getDimension(text.c_str()) : core::dimension2du(0, 0);
  const float w = static_cast<float>(size.Width);
  const float h = static_cast<float>(size.Height);
  float space = given;
  // Turns the measured pixels into a share of the container: a text 24 high in a column of 600
  // gets 0.04.
  if (!spaceGiven) {
    const float axis = current.axisLength();
    space = axis > 0.0f ? (current.horizontal ? w : h) / axis : 0.0f;
  }
  space = limited(space, 0.0f, maxSpace);

  const video::SColor color = getColorValue(attribute(tag, "color"), view->getDefaultTextColor());
  const float italic = limited(getF32Value(attribute(tag, "italic"), 0.0f), -maxScale, maxScale);
  const bool centerHorizontally = attribute(tag, "hcenter") == "yes";
  const bool centerVertically = attribute(tag, "vcenter") == "yes";
  auto* element = new BeautifulGUIText(text.c_str(), color, italic, nullptr, centerHorizontally, centerVertically,
                                       environment, space, -1, scale, nullptr, nullptr, amlParseNoRect);
  AggregationLevel& target = level();
  // In a column the text counts as wide as the column it was wrapped to; its measured width serves
  // only where the column has none.
  const float cross = target.horizontal ? h : (target.width > 0.0f ? target.width : w);
  const float along = (target.horizontal ? target.width : target.height) * space;
  target.crossLength = std::max(target.crossLength, cross);
  target.usedLength += along;
  target.aggregation->addSubElement(element);

  if (flexible) flexible->setDefaultScale(originalScale);
  addElementIdIfAvail(element, tag);
}

void AMLParseCallback::OnFinishFile(XMLParser* parser) {
  // Linking waits for the end of the page, so a bar may stand before or after its container. A
  // scroll id with only one of the two stays unlinked.
  for (auto& entry : view->scrollLinks) {
    AMLGUIElement::ScrollLink& link = entry.second;
    if (link.bar && link.scrollable) link.bar->linkToScrollable(link.scrollable);
  }
}
