#ifndef VANTREL_FILLMESHBUFFERCHARACTERCALLBACK_H
#define VANTREL_FILLMESHBUFFERCHARACTERCALLBACK_H

#include "ICharacterCallback.h"

#include <CMeshBuffer.h>
#include <S3DVertex.h>
#include <SColor.h>
#include <matrix4.h>

// Appends one quad (two triangles) per glyph to a mesh buffer and centres finished lines.
class FillMeshBufferCharacterCallback : public ICharacterCallback {
 public:
  // transform may be null; centreWidth 0 leaves lines where they are.
  FillMeshBufferCharacterCallback(irr::scene::CMeshBuffer<irr::video::S3DVertex>& buffer,
                                  const irr::core::matrix4* transform, irr::video::SColor color,
                                  irr::f32 italicGradient, irr::s32 centreWidth);

  void OnCharacter(const IFontLoader::FontCharacter& glyph, int index, int x, int y) override;
  // Moves the line's vertices right by half the width it lacks (when that is 2 pixels or more).
  void OnLineFinished(int lineWidth) override;

 private:
  void addVertex(irr::f32 x, irr::f32 y, irr::f32 u, irr::f32 v);

  irr::scene::CMeshBuffer<irr::video::S3DVertex>& buffer;
  const irr::core::matrix4* transform;
  irr::video::SColor color;
  irr::f32 italicGradient;
  irr::s32 centreWidth;
  irr::u32 lineStart;
};

#endif
