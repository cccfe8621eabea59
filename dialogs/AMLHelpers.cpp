/*
 * Frames page bodies as markup text: the start call leaves a row and its body column open and the
 * end call closes both, so they must be used as a pair.
 */
#include "AMLHelpers.h"

#include "AMLGUIElement.h"

void addAMLStart(std::stringstream& stream) {
  stream << "<aggregate space=\"1.0\" align=\"horizontal\" scrollable=\"no\">"
         << " <empty space=\"0.01\" />"
         << " <aggregate space=\".97\" align=\"vertical\" scrollable=\"yes\" scrollId=\"mainScroll\">";
}

void addAMLEnd(std::stringstream& stream) {
  stream << " </aggregate>"
         << " <scrollbar align=\"vertical\" scrollId=\"mainScroll\" space=\"0.02\" />"
         << "</aggregate>";
}

void setAMLText(AMLGUIElement* view, const std::string& body) {
  std::stringstream page;
  addAMLStart(page);
  page << "<text>" << body << "</text>";
  addAMLEnd(page);
  view->setCode(page.str(), true);
}

std::string getColorAttr(irr::video::SColor colour) {
  // Alpha goes last, the order getColorValue reads: SColor(255, 10, 20, 30) gives 10,20,30,255.
  return " color=\"" + std::to_string(colour.getRed()) + "," + std::to_string(colour.getGreen()) + "," +
         std::to_string(colour.getBlue()) + "," + std::to_string(colour.getAlpha()) + "\"";
}
