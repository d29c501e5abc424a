#include "windows/HintHtml.h"

#include "text/Cp1251.h"
#include "windows/Image.h"

namespace outfitter {
namespace {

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
    const auto toned = [](const TPreviewLine &piece) {
        const QString text = Escaped(QString::fromStdString(piece.Text));
        const QColor colour = ToneColour(piece.Tone);
        return colour.isValid() ? QStringLiteral("<span style='color:%1'>%2</span>").arg(colour.name(), text) : text;
    };
    for (const TPreviewLine &line : lines) {
        html += QStringLiteral("<br>");
        if (line.Pieces.empty())
            html += toned(line);
        for (const TPreviewLine &piece : line.Pieces)
            html += toned(piece);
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
