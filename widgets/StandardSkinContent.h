#ifndef VANTREL_STANDARDSKINCONTENT_H
#define VANTREL_STANDARDSKINCONTENT_H

#include <array>
#include <cstdint>

// The button textures and button styles every skin starts with, in registration order. Their
// names are the shared vocabulary of the GUI; a style's index is its position in the list.

struct StandardButtonTexture {
  const char* name;
  const char* file;
  float cornerRatio;
  float screenRatio;
};

struct StandardStyleLook {
  std::int32_t kind;                 // ButtonStyle::Style
  std::array<std::uint32_t, 4> colors;  // upper left, upper right, lower left, lower right
  const char* icon;                  // null for none
  bool hasTextColor;
  std::uint32_t textColor;
};

struct StandardButtonStyle {
  const char* name;
  std::array<StandardStyleLook, 3> looks;  // Dark, Light, Modern Dark
  float rotation;
};

extern const std::array<StandardButtonTexture, 17> standardButtonTextures;
extern const std::array<StandardButtonStyle, 82> standardButtonStyles;

#endif
