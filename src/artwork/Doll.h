#pragma once
// The dolls: the hero of each race over faint outlines of the nine slot cells, standing so
// that each cell lies over the part it dresses. The knight man is the program's built-in doll;
// the demo data set's fourteen dolls come from the same drawing, so that its kukla1.jpg is the
// built-in doll to the byte.

#include <QImage>
#include <QtGlobal>

#include <string>

namespace outfitter::artwork {

inline constexpr int DollWidth = 170;
inline constexpr int DollHeight = 200;

// The doll of race 0..6 (knight, necromancer, mage, elf, barbarian, dark elf, demon), drawn at
// `ratio` pixels to the unit: at 1 the 170 x 200 picture itself; above 1 as sharp as a screen
// of that device pixel ratio shows it, the image carrying the ratio.
QImage DrawDoll(int race, bool woman, qreal ratio = 1);
// The doll as a JPEG file's bytes, encoded alike wherever it is written.
std::string EncodeDoll(const QImage &doll);

} // namespace outfitter::artwork
