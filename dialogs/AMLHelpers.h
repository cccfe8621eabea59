#ifndef VANTREL_AMLHELPERS_H
#define VANTREL_AMLHELPERS_H

// The one page frame of generated AML pages: a row with a narrow left margin, a scrollable body
// column (scroll id "mainScroll") and a vertical scroll bar linked to it. Outside text in the body
// goes through amlText (amlEscape.h).

#include <SColor.h>

#include <sstream>
#include <string>

class AMLGUIElement;

void addAMLStart(std::stringstream& stream);
void addAMLEnd(std::stringstream& stream);
// Frames "<text>" + body + "</text>" and shows it. The body is AML: it may close the text and
// open further tags, and must leave one text open at its end.
void setAMLText(AMLGUIElement* view, const std::string& body);
// ` color="r,g,b,a"`, for a text or img tag.
std::string getColorAttr(irr::video::SColor colour);

#endif
