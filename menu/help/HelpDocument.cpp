/*
 * Keeps one help page as an element tree and moves between pages by name. Opening, Back and
 * Forward settle the histories and the current name first, then load the file, which is resolved,
 * read and parsed, or replaced by a substitute page. A new tree, from a file or a buffer, passes
 * through show, which frees the old one and raises the count.
 */
#include "HelpDocument.h"

#include "diagnostics.h"
#include "helpPagePath.h"
#include "htmlEscape.h"
#include "hypertextParser.h"
#include "readFileBytes.h"

#include <utility>

namespace {

std::unique_ptr<HelpElement> notFoundPage(const std::string& page) {
  std::vector<std::unique_ptr<HelpElement>> rows;
  rows.push_back(HelpElement::makeHead(HelpElement::makeText("Page not found")));
  rows.push_back(HelpElement::makeText("The help page \"" + page + "\" is not there."));
  return HelpElement::makeDivide(std::move(rows), true);
}

}  // namespace

HelpDocument::HelpDocument(std::string folder) : folder(std::move(folder)) {}

void HelpDocument::gotoFile(const std::string& page) {
  // Returning before the forward history is cleared keeps Forward usable after a request for the
  // page already shown.
  if (page == currentFile) return;
  forwardHistory.clear();
  // Before the first page there is no name to go back to.
  if (!currentFile.empty()) backHistory.push_back(currentFile);
  currentFile = page;
  load(page);
}

void HelpDocument::back() { step(backHistory, forwardHistory); }

void HelpDocument::forward() { step(forwardHistory, backHistory); }

// The page shown goes onto the other list and the last of this one is shown under its name.
void HelpDocument::step(std::vector<std::string>& from, std::vector<std::string>& to) {
  if (from.empty()) return;
  // Back from c with back list a, b gives back list a, current page b and forward list c.
  to.push_back(currentFile);
  currentFile = from.back();
  from.pop_back();
  load(currentFile);
}

void HelpDocument::setHTI(std::string_view text) { show(parseHypertext(text)); }

void HelpDocument::load(const std::string& page) {
  const std::optional<std::string> file = resolveHelpFile(folder, page);
  std::string bytes;
  if (!file || !readFileBytes(*file, bytes)) {
    diag("help: page not found: %s\n", page.c_str());
    show(notFoundPage(page));
    return;
  }
  // A page that does not parse gives a null root, not the substitute page; it still counts as
  // shown and exports with an empty body.
  show(parseHypertext(bytes));
}

void HelpDocument::show(std::unique_ptr<HelpElement> page) {
  root = std::move(page);
  ++pageCount;
}

std::string HelpDocument::toHTML(const std::string& title) const {
  std::string html =
      "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" \"http://www.w3.org/TR/html4/loose.dtd\">"
      "\n<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">\n"
      "<link rel=\"stylesheet\" type=\"text/css\" href=\"css/style.css\">\n<title>";
  html += htmlEscape(title);
  html += "</title>\n</head>\n<body style=\"margin-top:1%;margin-left:10%;margin-right:10%;\">\n";
  if (root) html += root->toHTML();
  return html + "</body>\n</html>";
}
