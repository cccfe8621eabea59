#ifndef VANTREL_AIRSPACESTYLES_H
#define VANTREL_AIRSPACESTYLES_H

#include "AirspaceRenderer.h"

#include <string>

// The class styles of airspaces in the three chart styles, the rule that picks an airspace's style,
// and the two orders: which airspace is drawn over which, and which is offered first under the
// pointer.

// Fills the three tables; widths are multiples of s pixels, textures indexed by
// AirspaceRenderer::Texture.
void buildAirspaceStyles(AirspaceRenderer::Style (&styles)[IChartElementRenderer::STYLE_COUNT],
                         irr::video::ITexture* const* textures, float s);

// The key of the element's entry in the table of chart style style2D: in the light styles "B", "C"
// and "D" from the surface look like a control zone; a regulated airspace by its local type when
// the table has it; class "F" by the restriction in its name; else the class or "Default".
std::string airspaceStyleKey(const AirspaceElement& element, int style2D, const AirspaceRenderer::Style& table);

// Drawing priority: 401 to 433 by the rank of the listed classes ("A" drawn last), 434 to 460 for
// others by their first letter, so unlisted classes lie over all listed ones.
int airspaceDrawingPriority(const std::string& airspaceClass);
// Select priority, 400 to 101500: small airspaces with low floors and classes near "A" first.
int airspaceSelectPriority(const AirspaceElement& element);

#endif
