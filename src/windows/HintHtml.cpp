#include "windows/HintHtml.h"

#include "text/Cp1251.h"
#include "windows/Image.h"

#include <QFontMetrics>
#include <QToolTip>

namespace outfitter {
namespace {

// Where a line of several figures is broken: a ring's two answers, each with what comes off and
// every figure, would otherwise run across most of the screen. A continuation is indented.
constexpr int MaxLinePixels = 500;
const QString Continuation = QStringLiteral("    ");

QString Escaped(const QString &text)
{
    QString html = WithLfLineEnds(text).toHtmlEscaped();
    html.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return html;
}

QString Paragraph(const QString &html)
{
    return QStringLiteral("<p style='white-space:pre'>") + html + QStringLiteral("</p>");
}

} // namespace

QColor ToneColour(TTone tone)
{
    switch (tone) {
    case TTone::Helps:
        return HelpsColour;
    case TTone::Hurts:
        return HurtsColour;
    default:
        return {};
    }
}

QString PreviewToolTipHtml(const QString &hint, const std::vector<TPreviewLine> &lines)
{
    if (lines.empty())
        return ToolTipHtml(hint);
    QString html = Escaped(hint) + QStringLiteral("<br>");
    const auto toned = [](const QString &plain, TTone tone) {
        const QString text = Escaped(plain);
        const QColor colour = ToneColour(tone);
        return colour.isValid() ? QStringLiteral("<span style='color:%1'>%2</span>").arg(colour.name(), text) : text;
    };
    const QFontMetrics metrics(QToolTip::font());
    for (const TPreviewLine &line : lines) {
        html += QStringLiteral("<br>");
        if (line.Pieces.empty()) {
            html += toned(QString::fromStdString(line.Text), line.Tone);
            continue;
        }
        // A piece that ends in a blank (", ", "снимется X; ") may end the line, without the
        // blank, when the next piece would not fit after it.
        int width = 0;
        for (std::size_t i = 0; i < line.Pieces.size(); ++i) {
            QString text = QString::fromStdString(line.Pieces[i].Text);
            if (i + 1 < line.Pieces.size() && text.endsWith(QLatin1Char(' '))) {
                const int next = metrics.horizontalAdvance(QString::fromStdString(line.Pieces[i + 1].Text));
                if (width + metrics.horizontalAdvance(text) + next > MaxLinePixels) {
                    html += toned(text.trimmed(), line.Pieces[i].Tone) + QStringLiteral("<br>") + Continuation;
                    width = metrics.horizontalAdvance(Continuation);
                    continue;
                }
            }
            width += metrics.horizontalAdvance(text);
            html += toned(text, line.Pieces[i].Tone);
        }
    }
    return Paragraph(html);
}

QString LinesToolTipHtml(const std::vector<std::string> &lines)
{
    QString text;
    for (const std::string &line : lines) {
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += QString::fromStdString(line);
    }
    return ToolTipHtml(text);
}

} // namespace outfitter
