#pragma once
// Tooltips with more than the catalogue's hint: what a click would change below the hint, each
// change in green when it helps the player and in red when it hurts, and the sources of a total.
// Every text is escaped and keeps its line breaks, as the plain hint's tooltip does.

#include "search/PreviewText.h"

#include <QColor>
#include <QString>

#include <string>
#include <vector>

namespace outfitter {

inline const QColor HelpsColour{0, 120, 0};
inline const QColor HurtsColour{192, 0, 0};
QColor ToneColour(TTone tone); // invalid for a plain line

// The hint's own tooltip (ToolTipHtml) when there are no lines; otherwise the hint, an empty
// line and the lines, coloured by their tone. A line of several figures (a ring's answer) is
// broken after a comma where it would grow wider than 500 pixels, its continuation indented.
QString PreviewToolTipHtml(const QString &hint, const std::vector<TPreviewLine> &lines);

// Lines of UTF-8 text as one tooltip.
QString LinesToolTipHtml(const std::vector<std::string> &lines);

} // namespace outfitter
