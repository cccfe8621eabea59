/*
 * Builds a captioned block for a details page. The text is split at its line separators, each
 * piece is escaped, and the pieces are joined so that every one becomes its own text element. The
 * caption and its attributes are inserted as given, so the caller must supply them as valid
 * markup.
 */
#include "pointMarkup.h"

#include "amlEscape.h"

#include <vector>

namespace {

const char* const LINE_BREAK = "</text><text>";

// The text's pieces between the separators, each separator split off in turn over all pieces.
std::vector<std::string> splitLines(const std::string& text) {
  static const std::string separators[] = {";          ", "\\n", "\n"};
  std::vector<std::string> pieces{text};
  for (const std::string& separator : separators) {
    std::vector<std::string> split;
    for (const std::string& piece : pieces) {
      size_t start = 0;
      for (size_t at = piece.find(separator); at != std::string::npos; at = piece.find(separator, start)) {
        split.push_back(piece.substr(start, at - start));
        start = at + separator.size();
      }
      // The rest after the last separator, or the whole piece if none was found, is kept even when
      // empty.
      split.push_back(piece.substr(start));
    }
    pieces.swap(split);
  }
  return pieces;
}

std::string amlLines(const std::string& text) {
  std::string out;
  bool first = true;
  for (const std::string& piece : splitLines(text)) {
    if (!first) out += LINE_BREAK;
    first = false;
    // The break is already written, so an empty piece still yields an element.
    if (!piece.empty()) out += amlText(piece);
  }
  return out;
}

}  // namespace

std::string amlCaptionedLines(const std::string& caption, const std::string& text,
                              const std::string& captionAttributes) {
  return "<text" + captionAttributes + ">" + caption + "</text><text>" + amlLines(text) + "</text>";
}
