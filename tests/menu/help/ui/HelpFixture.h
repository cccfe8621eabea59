#ifndef VANTREL_TEST_HELPFIXTURE_H
#define VANTREL_TEST_HELPFIXTURE_H

#include "TempDir.h"

#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <string>

// A help folder of pages and one-coloured figures, written for a test.
class HelpFolder {
 public:
  explicit HelpFolder(const TempDir& tmp) : tmp(tmp) {}

  std::string path() const { return tmp.file("doc"); }
  void page(const std::string& name, const std::string& text) const { tmp.write("doc/" + name, text); }
  // A PNG of the size in one colour, written through the device's image writer.
  void figure(irr::IrrlichtDevice* device, const std::string& name, unsigned width, unsigned height,
              irr::video::SColor colour) const {
    irr::video::IVideoDriver* driver = device->getVideoDriver();
    irr::video::IImage* image = driver->createImage(irr::video::ECF_A8R8G8B8, irr::core::dimension2du(width, height));
    image->fill(colour);
    tmp.write("doc/" + name, "");
    driver->writeImageToFile(image, tmp.file("doc/" + name).c_str());
    image->drop();
  }

 private:
  const TempDir& tmp;
};

#endif
