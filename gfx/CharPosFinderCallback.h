#ifndef VANTREL_CHARPOSFINDERCALLBACK_H
#define VANTREL_CHARPOSFINDERCALLBACK_H

#include "ICharacterCallback.h"

// Finds the character before the first glyph whose left edge lies right of a target x.
class CharPosFinderCallback : public ICharacterCallback {
 public:
  explicit CharPosFinderCallback(int targetX) : targetX(targetX) {}

  void OnCharacter(const IFontLoader::FontCharacter& glyph, int index, int x, int y) override {
    if (targetX < x && result == -1) result = index - 1;
  }
  // -1 while no glyph's left edge lies right of the target.
  int getResult() const { return result; }

 private:
  int targetX;
  int result = -1;
};

#endif
