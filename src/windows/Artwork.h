#pragma once
// The pictures built into the program: the window and program icons and the doll shown
// until the user first picks a race or a sex. The row icons are named in the layout
// (":/icons/attack.png" and so on).

#include <QIcon>
#include <QImage>

namespace outfitter {

// A winged helmet at 16, 32 and 48 pixels.
QIcon WindowIcon();
// The program's own 32-pixel icon.
QIcon ProgramIcon();
// The built-in 170 x 200 doll, a JPEG resource decoded by libjpeg like every other picture.
QImage BuiltInDoll();

} // namespace outfitter
