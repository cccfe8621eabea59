#ifndef VANTREL_HELPELEMENT_H
#define VANTREL_HELPELEMENT_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One element of a help page's tree, as the page says it: a paragraph of text, a heading, a style
// (size step, colour, centring), a figure, a link to another page, or a divide of rows or columns.
// Plain data: the viewer lays it out and draws it, the export writes it as HTML. An element owns its
// children; a heading, style and link always have exactly one.
class HelpElement {
 public:
  enum Kind { TEXT, HEAD, STYLE, FIGURE, LINK, DIVIDE };

  static std::unique_ptr<HelpElement> makeText(std::string text);
  static std::unique_ptr<HelpElement> makeHead(std::unique_ptr<HelpElement> child);
  // Each colour component keeps its low 8 bits (300 gives 44, -1 gives 255); always opaque.
  static std::unique_ptr<HelpElement> makeStyle(std::unique_ptr<HelpElement> child, int size, long red, long green,
                                                long blue, bool centered);
  // A space of half the width or height or more leaves no room for the image: the spaces are held
  // to 0 to 0.45, and what is no number reads as 0.
  static std::unique_ptr<HelpElement> makeFigure(std::string name, float hspace, float vspace);
  static std::unique_ptr<HelpElement> makeLink(std::string target, std::unique_ptr<HelpElement> child);
  static std::unique_ptr<HelpElement> makeDivide(std::vector<std::unique_ptr<HelpElement>> children, bool rows);

  Kind getKind() const { return kind; }
  // The text of a paragraph, the image name of a figure (as written, relative to the help folder),
  // the page name a link opens.
  const std::string& getText() const { return text; }
  const std::vector<std::unique_ptr<HelpElement>>& getChildren() const { return children; }
  // Style: the size step (scale 1.1 to its power), the colour 0xAARRGGBB, the centring.
  int getSize() const { return size; }
  std::uint32_t getColour() const { return colour; }
  bool isCentered() const { return centered; }
  // Figure: each side's share of the width, above and below the image its share of the height.
  float getHSpace() const { return hspace; }
  float getVSpace() const { return vspace; }
  // Divide: children stacked top to bottom, else side by side in equal columns.
  bool isRows() const { return rows; }

  // The element as an HTML fragment: links point to the exported pages (name up to its first full
  // stop, then ".html") or to http(s) addresses, a link to anything else is left as its text, and
  // every outside text is escaped.
  std::string toHTML() const;

 private:
  explicit HelpElement(Kind kind) : kind(kind) {}

  std::string linkHTML() const;
  std::string styleHTML() const;
  std::string figureHTML() const;
  std::string divideHTML() const;

  Kind kind;
  std::string text;
  std::vector<std::unique_ptr<HelpElement>> children;
  int size = 0;
  std::uint32_t colour = 0xFF000000u;
  bool centered = false;
  float hspace = 0.0f;
  float vspace = 0.0f;
  bool rows = false;
};

#endif
