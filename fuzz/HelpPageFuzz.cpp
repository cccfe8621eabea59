// A help page of any bytes, opened as the help view opens it (by name from the help folder) and
// followed as the pilot follows it: the page reads the same from its file as from memory; each link
// opens its page or the "page not found" page, never a file outside the folder, and Back and
// Forward return to the pages as they were; every figure a page names resolves inside the folder.
// The page's export is one document whose links lead only to help pages or http(s) addresses and
// whose markup is only the export's own.
#include "FuzzSupport.h"
#include "HelpDocument.h"
#include "helpPagePath.h"
#include "hypertextParser.h"

#include <cctype>
#include <fstream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::string helpFolder;
// The page outside the folder holds a link, which the "page not found" page (which repeats the
// name it was asked for) never does: its whole tree tells it from any page that page can show.
const char* const kOutsidePage = "\\L\"other.hti\"\\T\"outside the help folder\"\\n";
std::string outsideTree;

std::string treeOf(const HelpDocument& document) {
  return document.getRoot() ? document.getRoot()->toHTML() : std::string("no page");
}

void makeHelpFolder() {
  helpFolder = makeFuzzFolder("HelpPageFuzz");
  std::ofstream(helpFolder + "other.hti") << "\\T\"other page\"\\n";
  std::ofstream(helpFolder + "../helpPageFuzzOutside.hti") << kOutsidePage;
  HelpDocument outside(helpFolder);
  outside.setHTI(kOutsidePage);
  outsideTree = treeOf(outside);
}

FuzzSetUp setUp(&makeHelpFolder);

void collect(const HelpElement* element, HelpElement::Kind kind, std::vector<std::string>& texts) {
  if (!element) return;
  if (element->getKind() == kind) texts.push_back(element->getText());
  for (const auto& child : element->getChildren()) collect(child.get(), kind, texts);
}

void checkFollowingLink(HelpDocument& document, const std::string& target, const std::string& page) {
  document.gotoFile(target);
  if (document.getCurrentFile() != target) fuzzFailure("a link opened another page than its own");
  // The page itself may read as the outside one; any other page that does was read from outside.
  if (treeOf(document) == outsideTree && pathWithinFolder(helpFolder, helpFolder + target) != "page.hti")
    fuzzFailure("a link opened a page outside the folder");
  if (target == "page.hti") return;
  document.back();
  if (document.getCurrentFile() != "page.hti" || treeOf(document) != page) fuzzFailure("Back returns to another page");
  document.forward();
  if (document.getCurrentFile() != target) fuzzFailure("Forward returns to another page");
  document.back();
}

std::string unescapedAttribute(std::string_view value) {
  std::string text;
  for (size_t i = 0; i < value.size(); ++i) {
    bool replaced = false;
    for (const auto& [entity, c] : {std::pair<std::string_view, char>{"&amp;", '&'}, {"&quot;", '"'}, {"&lt;", '<'}, {"&gt;", '>'}}) {
      if (value.substr(i, entity.size()) != entity) continue;
      text += c;
      i += entity.size() - 1;
      replaced = true;
      break;
    }
    if (!replaced) text += value[i];
  }
  return text;
}

bool beginsWithLower(const std::string& text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

void checkExport(const std::string& html) {
  if (html.rfind("<!DOCTYPE HTML", 0) != 0 || html.size() < 7 || html.compare(html.size() - 7, 7, "</html>") != 0)
    fuzzFailure("the export is not one whole document");
  static const std::set<std::string> ownTags = {"!DOCTYPE", "html", "head", "meta", "link", "title", "body", "div",
                                                "u",        "h1",   "font", "img",  "a",    "table", "tr",  "td", "br"};
  for (size_t at = html.find('<'); at != std::string::npos; at = html.find('<', at + 1)) {
    const size_t name = html[at + 1] == '/' ? at + 2 : at + 1;
    const size_t end = html.find_first_of(" >\n", name);
    if (end == std::string::npos || !ownTags.count(html.substr(name, end - name))) fuzzFailure("page text opened markup");
  }
  const std::string key = "href=\"";
  for (size_t at = html.find(key); at != std::string::npos; at = html.find(key, at + 1)) {
    const size_t start = at + key.size();
    const std::string href = unescapedAttribute(std::string_view(html).substr(start, html.find('"', start) - start));
    if (href == "css/style.css" || beginsWithLower(href, "http://") || beginsWithLower(href, "https://")) continue;
    if (href.find(':') != std::string::npos || href.rfind('/', 0) == 0) fuzzFailure("an exported link leads elsewhere: " + href);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::ofstream(helpFolder + "page.hti", std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(size));
  HelpDocument document(helpFolder);
  document.gotoFile("page.hti");
  const std::string page = treeOf(document);
  HelpDocument fromMemory(helpFolder);
  fromMemory.setHTI(bytes);
  if (treeOf(fromMemory) != page) fuzzFailure("a page reads otherwise from its file than from memory");

  std::vector<std::string> links, figures;
  collect(document.getRoot(), HelpElement::LINK, links);
  collect(document.getRoot(), HelpElement::FIGURE, figures);
  checkExport(document.toHTML(std::string(bytes.substr(0, 32))));
  for (const std::string& figure : figures) {
    const std::optional<std::string> file = resolveHelpFile(helpFolder, figure);
    if (file && pathWithinFolder(helpFolder, *file).empty()) fuzzFailure("a figure resolves outside the folder");
  }
  // A page may hold thousands of links; a few show whatever following them breaks.
  for (size_t i = 0; i < links.size() && i < 8; ++i) checkFollowingLink(document, links[i], page);
  return 0;
}
