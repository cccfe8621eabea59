#ifndef VANTREL_HELPBOX_H
#define VANTREL_HELPBOX_H

#include "HelpElement.h"
#include "HelpPaint.h"
#include "HelpStyle.h"

#include <CMeshBuffer.h>
#include <S3DVertex.h>
#include <dimension2d.h>
#include <rect.h>

#include <memory>
#include <string>
#include <vector>

namespace irr {
class IrrlichtDevice;
namespace video {
class ITexture;
class IVideoDriver;
}  // namespace video
}  // namespace irr

// One element of a help page as the viewer lays it out and draws it, with boxes for its children.
// Rectangles are relative to the upper-left corner of the viewport the box is drawn in. A figure
// loads its image when the box is made, from the help folder only, and keeps it as a texture of its
// own; its size comes from the image, which the NULL driver's textures do not report.
class HelpBox {
 public:
  HelpBox(const HelpElement& element, irr::IrrlichtDevice* device, const std::string& folder);
  ~HelpBox();
  HelpBox(const HelpBox&) = delete;
  HelpBox& operator=(const HelpBox&) = delete;

  // Lays the box out in the width with the style its parent hands down; its rectangle.
  irr::core::rect<irr::s32> layout(const HelpStyle& parentStyle, int width);
  void render(const HelpPaint& paint, const irr::core::rect<irr::s32>& viewport) const;

  const irr::core::rect<irr::s32>& getRect() const { return rect; }
  const irr::core::rect<irr::s32>& getImageRect() const { return imageRect; }
  const std::vector<std::unique_ptr<HelpBox>>& getChildren() const { return children; }
  const std::wstring& getWrappedText() const { return wrappedText; }
  const HelpStyle& getStyle() const { return style; }
  bool hasImage() const { return texture != nullptr; }

 private:
  void loadImage(const std::string& folder);
  void layoutText(int width);
  void wrapText(int width);
  void layoutFigure(int width);
  void layoutDivide(const HelpStyle& parentStyle, int width);
  void renderText(const HelpPaint& paint, const irr::core::rect<irr::s32>& viewport) const;
  void renderFigure(const HelpPaint& paint, const irr::core::rect<irr::s32>& viewport) const;
  void renderHead(const HelpPaint& paint, const irr::core::rect<irr::s32>& viewport) const;
  void renderLink(const HelpPaint& paint, const irr::core::rect<irr::s32>& viewport) const;
  void renderDivide(const HelpPaint& paint, const irr::core::rect<irr::s32>& viewport) const;

  const HelpElement& element;
  irr::IrrlichtDevice* device;
  irr::video::IVideoDriver* driver;
  std::vector<std::unique_ptr<HelpBox>> children;
  HelpStyle style;
  irr::core::rect<irr::s32> rect;
  // Figure: where the image goes; link: the child inside the button; divide: one per child.
  irr::core::rect<irr::s32> imageRect;
  irr::core::rect<irr::s32> childRect;
  std::vector<irr::core::rect<irr::s32>> childRects;
  std::wstring wrappedText;
  irr::scene::CMeshBuffer<irr::video::S3DVertex>* meshBuffer = nullptr;
  irr::core::dimension2du textSize;
  irr::video::ITexture* texture = nullptr;
  irr::core::dimension2du imageSize;
  // The space around a link's text: 1.25 % of the screen height.
  int margin = 0;
};

#endif
