/*
 * Turns laid-out text into triangles: OnCharacter appends each glyph to the caller's buffer as a
 * quad, and OnLineFinished centres the line it closes. The two share lineStart, the first vertex
 * of the current line, so OnLineFinished has to follow the glyphs of each line.
 */
#include "FillMeshBufferCharacterCallback.h"

#include <initializer_list>

using namespace irr;

FillMeshBufferCharacterCallback::FillMeshBufferCharacterCallback(scene::CMeshBuffer<video::S3DVertex>& buffer,
                                                                 const core::matrix4* transform,
                                                                 video::SColor color, f32 italicGradient,
                                                                 s32 centreWidth)
    : buffer(buffer),
      transform(transform),
      color(color),
      italicGradient(italicGradient),
      centreWidth(centreWidth),
      lineStart(buffer.Vertices.size()) {}

void FillMeshBufferCharacterCallback::addVertex(f32 x, f32 y, f32 u, f32 v) {
  video::S3DVertex vertex(x, y, 1.0f, 0.0f, 0.0f, -1.0f, color, u, v);
  if (transform) transform->transformVect(vertex.Pos);
  buffer.Vertices.push_back(vertex);
}

// Corners A (top left), B (bottom left), C (top right), D (bottom right); the top edge leans right by
// the italic gradient per pixel of height.
void FillMeshBufferCharacterCallback::OnCharacter(const IFontLoader::FontCharacter& glyph, int index, int x,
                                                  int y) {
  const f32 left = static_cast<f32>(x);
  const f32 top = static_cast<f32>(y);
  const f32 w = static_cast<f32>(glyph.width);
  const f32 h = static_cast<f32>(glyph.height);
  // A glyph 20 high with gradient 0.25 has its top edge shifted by 5.
  const f32 slant = h * italicGradient;
  const f32* tc = glyph.texCoords;
  // Indices have 16 bits, so the buffer must stay within 65536 vertices.
  const u16 a = static_cast<u16>(buffer.Vertices.size());
  addVertex(left + slant, top, tc[0], tc[1]);
  addVertex(left, top + h, tc[0], tc[3]);
  addVertex(left + w + slant, top, tc[2], tc[1]);
  addVertex(left + w, top + h, tc[2], tc[3]);
  const u16 b = a + 1, c = a + 2, d = a + 3;
  for (u16 i : {a, b, c, c, b, d}) buffer.Indices.push_back(i);
}

void FillMeshBufferCharacterCallback::OnLineFinished(int lineWidth) {
  const s64 missing = static_cast<s64>(centreWidth) - lineWidth;
  if (centreWidth > 0 && missing >= 2) {
    const f32 shift = static_cast<f32>(missing / 2);
    for (u32 i = lineStart; i < buffer.Vertices.size(); ++i) buffer.Vertices[i].Pos.X += shift;
  }
  // Advances even without centring, so a later shift leaves finished lines alone.
  lineStart = buffer.Vertices.size();
}
