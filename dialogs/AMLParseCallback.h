#ifndef VANTREL_AMLPARSECALLBACK_H
#define VANTREL_AMLPARSECALLBACK_H

#include "IParsingCallback.h"

#include <SColor.h>
#include <rect.h>

#include <string>
#include <vector>

class AggregateGUIElement;
class AMLGUIElement;
class IAggregatableGUIElement;
class XMLTag;

namespace irr {
namespace gui {
class IGUIElement;
}
}  // namespace irr

// Turns the tags of one AML page into elements of its view: rows and columns into containers,
// texts, images, spacers, scroll bars and links, with language blocks, enable-if conditions,
// variables and function calls. Lives for one parse; the view stops feeding characters once
// success is false, and then shows the error text.
class AMLParseCallback : public IParsingCallback {
 public:
  // root: the page's root column, laid out already (its pixel size is the page's size).
  AMLParseCallback(AMLGUIElement* view, AggregateGUIElement* root);

  void OnOpenTag(XMLParser* parser) override;
  void OnCloseTag(XMLParser* parser) override;
  // Links the containers and scroll bars that share a scroll id.
  void OnFinishFile(XMLParser* parser) override;

  bool isSuccessful() const { return success; }
  const std::wstring& getErrorText() const { return errorText; }

  // Exactly "yes" or "no"; anything else gives the default.
  static bool getBooleanValue(const std::string& value, bool defaultValue);
  // Absent, empty or "auto" gives the default; else the leading decimal number, 0 when there is none.
  static float getF32Value(const std::string& value, float defaultValue);
  // "r,g,b[,a]" in decimal, low 8 bits of each; channels not written keep the default's.
  static irr::video::SColor getColorValue(const std::string& value, irr::video::SColor defaultValue);

  // Enters the element under the tag's id, unless another element has it already.
  void addElementIdIfAvail(irr::gui::IGUIElement* element, XMLTag* tag);

 private:
  struct AggregationLevel {
    AggregateGUIElement* aggregation;
    bool horizontal;
    float width;
    float height;
    float usedLength = 0.0f;
    float crossLength = 0.0f;
    bool sizeFromChildren = false;
    float axisLength() const { return horizontal ? width : height; }
  };

  void fail(const std::string& text);
  // False when the tag is switched off by its condition.
  bool passesCondition(XMLTag* tag);
  bool callFunction(const std::string& name, XMLTag* tag, bool missingResult);
  void openContainer(XMLTag* tag, bool isLink);
  void openImage(XMLTag* tag);
  void openSpacer(XMLTag* tag);
  void openScrollBar(XMLTag* tag);
  void openControlTag(XMLTag* tag);
  void closeContainer();
  void closeText(XMLTag* tag);
  // Adds an element that keeps its space to the current level and counts its extent.
  void account(IAggregatableGUIElement* element);
  AggregationLevel& level() { return levels.back(); }

  bool success = true;
  std::wstring errorText;
  bool languageEnabled = true;
  bool languageMatched = false;
  std::vector<AggregationLevel> levels;
  AMLGUIElement* view;
  int skipDepth = 0;
};

#endif
