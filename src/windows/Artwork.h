#pragma once
// The pictures built into the program: the window and program icons, the fourteen row icons
// and the doll shown until the user first picks a race or a sex. Each is the picture committed
// under art/ (drawn by tools/art) wherever a screen has one pixel to the picture's pixel; where
// it has more (a device pixel ratio above 1, fractional ones too) it is drawn afresh from its
// strokes in src/artwork at the screen's ratio, so that nothing of the program's own is a
// stretched bitmap.

#include "windows/Image.h"

#include <QIcon>
#include <QImage>

class QWidget;

namespace outfitter {

// A winged helmet: the committed 16, 32 and 48 pixel pictures, drawn afresh at other sizes.
QIcon WindowIcon();
// The program's own icon: the committed 32-pixel picture, drawn afresh at other sizes.
QIcon ProgramIcon();
// The built-in 170 x 200 doll, a JPEG resource decoded by libjpeg like every other picture,
// and its drawing at a higher ratio.
QImage BuiltInDoll();
TSharpPicture BuiltInDollDrawing();
// Puts on each control under form whose "artwork" property names a row icon ("gold") that
// icon: a TImage gets the picture and its drawing; a QLabel the picture drawn for the ratio
// of the screen it opens on.
void ShowArtwork(QWidget *form);

} // namespace outfitter
