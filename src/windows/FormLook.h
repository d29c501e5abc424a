#pragma once
// What the program's windows share in look and placement: the grey of read-only fields, a
// caption left truly empty, frames centred once the window system has drawn them, the
// entry height of the drop-down lists, and the fonts.

#include <QColor>
#include <QFont>
#include <QFontDatabase>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QComboBox;
class QWidget;

namespace outfitter {

// The platform's font of the kind at a pixel size. The platform sans at FormFontPixels stands
// in for the 8-point system font every form is laid out for, bold at CaptionFontPixels for its
// bold 10-point captions: that bitmap font is a Windows one, and pixel sizes keep the layout's
// text heights.
constexpr int FormFontPixels = 11;
constexpr int CaptionFontPixels = 13;
QFont PixelFont(int pixels, QFontDatabase::SystemFont kind = QFontDatabase::GeneralFont);

// The system's scroll-bar grey that read-only number fields wear in every window.
inline const QColor ReadOnlyGrey{200, 200, 200};
void PaintReadOnly(QWidget *field);

// Height of a drop-down list's entries, in pixels.
constexpr int ListEntryHeight = 13;
void SetEntryHeight(QComboBox *list, int height);

// Qt hands the window system the application's name in place of an empty window title.
// Called when the window is shown, before it is mapped, this leaves the caption empty.
void ShowEmptyCaption(QWidget *window);

// Where a frame of the given size stands when centred on the area.
QPoint CentredOrigin(QSize frame, const QRect &area);

// Centres the window's frame when it is first shown: on the owner's frame, or on the
// available part of its screen when there is no owner. The window system draws the frame
// only once the window is mapped, so the window is placed at once with the owner's frame
// margins as its guess, and placed again as soon as its own frame is known. The window system
// is told then too which title-bar buttons the window's flags ask for.
void CentreWhenShown(QWidget *window, QWidget *owner = nullptr);

} // namespace outfitter
