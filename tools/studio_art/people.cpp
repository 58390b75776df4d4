/*
 * Holds two fixed PersonLook recipes, one per speaker, which paintPerson turns into stroke groups.
 * Each seed feeds the ArtRandom that paintPerson builds, so the same look repaints the same
 * strokes on every run. Fields left unset keep PersonLook's defaults; for example, the anchor
 * keeps eyeOpen 1, smile 0 and no beard.
 */
#include "people.h"

PersonLook anchorLook() {
  PersonLook look;
  look.seed = 0xA1C4;
  look.skin = 0xFFE0B49C;
  look.skinShadow = 0xFFB07E6A;
  look.skinLight = 0xFFF3D6C2;
  look.cheek = 0xFFD98A7A;
  look.lips = 0xFF9E5A52;
  look.hair = 0xFFB9B5AD;
  look.hairDark = 0xFF6F6A64;
  look.hairLight = 0xFFE6E2D8;
  look.iris = 0xFF4A5A6A;
  look.jacket = 0xFF2C3850;
  look.jacketShadow = 0xFF1D263A;
  look.jacketLight = 0xFF45546F;
  look.shirt = 0xFFEEEAE2;
  look.shirtShadow = 0xFFC8C4C0;
  look.tie = 0xFFA8382C;
  look.hairStyle = HairStyle::SweptBack;
  look.clothes = Clothes::SuitAndTie;
  look.glasses = true;
  look.ageLines = true;
  look.browLiftLeft = 0.0f;
  look.browLiftRight = 0.001f;
  look.frown = 0.002f;
  look.browArch = 0.002f;
  look.browWeight = 0.0065f;
  look.headWidth = 0.098f;
  look.shoulderWidth = 0.225f;
  return look;
}

// The tie colour stays 0 here: only paintTie reads it, and paintClothes calls paintTie only for
// SuitAndTie. headWidth 0.102 becomes Landmarks::headRx through landmarksOf.
PersonLook commentatorLook() {
  PersonLook look;
  look.seed = 0xC0C7;
  look.skin = 0xFFC99070;
  look.skinShadow = 0xFF956048;
  look.skinLight = 0xFFE2B28E;
  look.cheek = 0xFFC8705A;
  look.lips = 0xFF9A4C40;
  look.hair = 0xFF4A3226;
  look.hairDark = 0xFF24170F;
  look.hairLight = 0xFF7A5642;
  look.iris = 0xFF4A3020;
  look.jacket = 0xFF3D7274;
  look.jacketShadow = 0xFF28504F;
  look.jacketLight = 0xFF5C9290;
  look.shirt = 0xFFEDE3CF;
  look.shirtShadow = 0xFFC9BDA5;
  look.hairStyle = HairStyle::Tousled;
  look.clothes = Clothes::JacketOpenCollar;
  look.beard = true;
  look.browLiftLeft = 0.003f;
  look.browLiftRight = 0.008f;
  look.smile = 1.4f;
  look.browArch = 0.007f;
  look.eyeOpen = 1.3f;
  look.headWidth = 0.102f;
  look.shoulderWidth = 0.24f;
  return look;
}
