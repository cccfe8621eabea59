/*
 * Builds the elements of a help page and writes a tree as HTML. The factory functions bring
 * colours and figure spaces into range, so the writers can use the fields as they are. Writing
 * starts at toHTML, which picks the form by kind and recurses into the children; each writer
 * returns a closed fragment that the parent can wrap in its own tags.
 */
#include "HelpElement.h"

#include "htmlEscape.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <optional>

namespace {

// At 0.45 on both sides a tenth is left for the image, so a division by one less twice the space
// never meets zero.
constexpr float MAX_SPACE = 0.45f;

// The finite test comes first because a clamp lets NaN through; infinity also gives 0, not the
// upper bound.
float heldSpace(float space) { return std::isfinite(space) ? std::clamp(space, 0.0f, MAX_SPACE) : 0.0f; }

std::uint32_t lowByte(long component) { return static_cast<std::uint32_t>(static_cast<unsigned long>(component) & 0xFFu); }

// The prefix must be in lower case, since only the text's characters are lowered. The cast keeps
// bytes above 127 from reaching tolower as negative values, which is undefined.
bool beginsWithNoCase(const std::string& text, const char* prefix) {
  for (size_t i = 0; prefix[i] != '\0'; ++i) {
    if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

// Where an exported link leads: an http(s) address as it stands, a help page to its exported page
// (its name up to the first full stop, then ".html"); nothing for any other target. A page name
// with a colon would be read as another scheme (javascript: runs in the reader's browser) and one
// beginning with a slash would leave the exported pages.
std::optional<std::string> exportedLink(const std::string& target) {
  if (beginsWithNoCase(target, "http://") || beginsWithNoCase(target, "https://")) return target;
  // Without a full stop the whole name is kept: index gives index.html, and so does index.v2.hti.
  const std::string page = target.substr(0, target.find('.'));
  if (page.find(':') != std::string::npos || page.rfind('/', 0) == 0) return std::nullopt;
  return page + ".html";
}

std::string textHTML(const std::string& text) {
  if (text.empty()) return "<br>";
  std::string html;
  // Single bytes can be escaped because the characters replaced are ASCII; the bytes of a longer
  // UTF-8 character pass through as they are.
  for (const char c : text) html += c == '\n' ? std::string("<br>") : htmlEscape(std::string(1, c));
  return html;
}

}  // namespace

std::unique_ptr<HelpElement> HelpElement::makeText(std::string text) {
  std::unique_ptr<HelpElement> element(new HelpElement(TEXT));
  element->text = std::move(text);
  return element;
}

std::unique_ptr<HelpElement> HelpElement::makeHead(std::unique_ptr<HelpElement> child) {
  std::unique_ptr<HelpElement> element(new HelpElement(HEAD));
  // The child must not be null: it is stored unchecked and dereferenced when the tree is written.
  element->children.push_back(std::move(child));
  return element;
}

std::unique_ptr<HelpElement> HelpElement::makeStyle(std::unique_ptr<HelpElement> child, int size, long red, long green,
                                                    long blue, bool centered) {
  std::unique_ptr<HelpElement> element(new HelpElement(STYLE));
  element->children.push_back(std::move(child));
  element->size = size;
  element->colour = 0xFF000000u | lowByte(red) << 16 | lowByte(green) << 8 | lowByte(blue);
  element->centered = centered;
  return element;
}

std::unique_ptr<HelpElement> HelpElement::makeFigure(std::string name, float hspace, float vspace) {
  std::unique_ptr<HelpElement> element(new HelpElement(FIGURE));
  element->text = std::move(name);
  element->hspace = heldSpace(hspace);
  element->vspace = heldSpace(vspace);
  return element;
}

std::unique_ptr<HelpElement> HelpElement::makeLink(std::string target, std::unique_ptr<HelpElement> child) {
  std::unique_ptr<HelpElement> element(new HelpElement(LINK));
  element->text = std::move(target);
  element->children.push_back(std::move(child));
  return element;
}

std::unique_ptr<HelpElement> HelpElement::makeDivide(std::vector<std::unique_ptr<HelpElement>> children, bool rows) {
  std::unique_ptr<HelpElement> element(new HelpElement(DIVIDE));
  element->children = std::move(children);
  element->rows = rows;
  return element;
}

std::string HelpElement::toHTML() const {
  switch (kind) {
    case TEXT: return textHTML(text);
    case HEAD: return "<div align=\"center\"><u><h1>\n" + children[0]->toHTML() + "</h1></u></div>\n";
    case STYLE: return styleHTML();
    case FIGURE: return figureHTML();
    case LINK: return linkHTML();
    case DIVIDE: return divideHTML();
  }
  return "";
}

// A target that is neither a help page nor an http(s) address leaves only the button's text.
std::string HelpElement::linkHTML() const {
  const std::optional<std::string> href = exportedLink(text);
  if (!href) return "<div align=\"center\">" + children[0]->toHTML() + "</div>";
  // The child's HTML is already escaped; escaping it again would show its tags as text.
  return "<div align=\"center\"><a href=\"" + htmlEscape(*href) + "\" class=\"Button\">" + children[0]->toHTML() +
         "</a></div>";
}

std::string HelpElement::styleHTML() const {
  // Room for six digits and the closing zero; the mask drops the alpha byte, which would make
  // eight digits.
  char colourText[8];
  std::snprintf(colourText, sizeof colourText, "%06x", static_cast<unsigned>(colour & 0xFFFFFFu));
  std::string html = centered ? "<div align=\"center\">\n" : "";
  html += "<font color=\"#" + std::string(colourText) + "\"";
  // The step is doubled in long long, since twice a large int would overflow. Step 3 gives +6;
  // step -2 gives -4, its sign coming from to_string.
  if (size != 0) html += " size=\"" + std::string(size > 0 ? "+" : "") + std::to_string(2LL * size) + "\"";
  html += ">\n" + children[0]->toHTML() + "</font>\n";
  if (centered) html += "</div>\n";
  return html;
}

std::string HelpElement::figureHTML() const {
  const int hs = static_cast<int>(100.0f * hspace);
  const int vs = static_cast<int>(100.0f * vspace);
  return "<div align=\"center\"> <img src=\"" + htmlEscape(text) + "\" hspace=\"" + std::to_string(hs) +
         "%\" vspace=\"" + std::to_string(vs) + "%\" width=\"" + std::to_string(100 - hs) + "%\" height=\"" +
         std::to_string(100 - vs) + "%\"></div>";
}

std::string HelpElement::divideHTML() const {
  if (children.empty()) return "";
  std::string html =
      "<table border=\"0\" align=\"center\" hspace=\"0\" vspace=\"0\" style=\"table-layout: fixed; width: 100%;\">\n";
  if (!rows) html += "<tr>\n";
  // Rows get a table row each; columns are cells of the one row opened above.
  for (const auto& child : children)
    html += (rows ? "<tr><td>\n" : "<td>\n") + child->toHTML() + (rows ? "</td></tr>\n" : "</td>\n");
  if (!rows) html += "</tr>\n";
  return html + "</table>\n";
}
