// Markup on any bytes. The first byte chooses the reader: even, the XML reader alone (it must never
// fail, hand the callback an element at every opening, keep each element's chain of parents finite,
// count lines and release everything still open); odd, whole AML pages in the page view on the
// engine's NULL driver (texts, containers, links, scroll bars, languages, conditions), zoomed and
// cleared: a page either builds or shows its error text, it never breaks the view. Neither may
// take longer than the per-input time limit, however large the page.
#include "AMLGUIElement.h"
#include "Context.h"
#include "FuzzEngine.h"
#include "FuzzSupport.h"
#include "IParsingCallback.h"
#include "XMLParser.h"

#include <IGUIEnvironment.h>
#include <irrlicht.h>

#include <string>

using namespace irr;

namespace {

class Checker : public IParsingCallback {
 public:
  void OnOpenTag(XMLParser* parser) override {
    XMLTag* tag = parser->getCurrentDOM();
    if (!tag) fuzzFailure("an opening without an element");
    checkChain(tag);
  }
  void OnCloseTag(XMLParser* parser) override {
    if (XMLTag* tag = parser->getCurrentDOM()) checkChain(tag);
  }

 private:
  static void checkChain(const XMLTag* tag) {
    size_t depth = 0;
    for (; tag; tag = tag->parent)
      if (++depth > 1000000) fuzzFailure("an endless chain of parents");
  }
};

void readXML(const uint8_t* data, size_t size) {
  Checker checker;
  XMLParser parser(&checker);
  int lineFeeds = 0;
  for (size_t i = 0; i < size; ++i) {
    const char c = static_cast<char>(data[i]);
    if (c == '\n') ++lineFeeds;
    parser.parse(c);
  }
  if (parser.getCurrentLine() != lineFeeds) fuzzFailure("the line count drifted");
  parser.OnFinishFile();
}

// Images are read from the disk: no page may name a device or a kernel file that blocks.
bool namesSpecialFiles(const std::string& page) {
  for (const char* part : {"/dev", "/proc", "/sys", "/run"})
    if (page.find(part) != std::string::npos) return true;
  return false;
}

void buildPage(const uint8_t* data, size_t size) {
  const std::string page(reinterpret_cast<const char*>(data), size);
  if (namesSpecialFiles(page)) return;
  static Context context(sharedFuzzEngine());
  gui::IGUIEnvironment* env = sharedFuzzEngine()->getGUIEnvironment();
  auto* view = new AMLGUIElement(&context, 1.0f, 1.0f, false, -1, -1, -1, "/nonexistent-pages/", "en",
                                 &AMLGUIElement::defaultNavButtons, nullptr, core::recti(0, 0, 800, 600), -1,
                                 nullptr);
  view->addFunction("yes", [](AMLGUIElement*, XMLTag*) { return true; });
  view->addFunction("no", [](AMLGUIElement*, XMLTag*) { return false; });
  view->setCode(page, true);
  if (!view->hasContent() || !view->getContent()) fuzzFailure("a page left no content");
  view->changeZoom(1.5f);
  view->setLanguage("de");
  view->clear();
  env->clear();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const InputTimeLimit time;
  if (data[0] % 2 == 0) {
    readXML(data + 1, size - 1);
    time.check("reading the markup");
  } else {
    buildPage(data + 1, size - 1);
    time.check("building the page");
  }
  return 0;
}
