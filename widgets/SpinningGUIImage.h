#ifndef VANTREL_SPINNINGGUIIMAGE_H
#define VANTREL_SPINNINGGUIIMAGE_H

#include "BeautifulGUIImage.h"

// A picture that turns about its centre at a steady rate; positive rates turn it
// counter-clockwise. The angle follows the program's running time alone, so every spinning image
// of one rate shows the same angle.
class SpinningGUIImage : public BeautifulGUIImage {
 public:
  SpinningGUIImage(double revolutionsPerSecond, Drawer2D* drawer, irr::video::ITexture* texture,
                   irr::gui::IGUIEnvironment* environment, irr::f32 recommendedSpace, bool keepAspectRatio,
                   irr::s32 id, irr::video::SColor color, void* data, irr::gui::IGUIElement* parent,
                   const irr::core::rect<irr::s32>& rectangle);

  void setFrequency(double revolutionsPerSecond);
  // The angle in degrees at the current time.
  irr::f32 getAngle() const;

  void draw() override;

 private:
  double degreesPerSecond;
};

#endif
