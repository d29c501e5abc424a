#pragma once
// The edge where the core's Windows-1251 bytes meet Qt's Unicode strings. The conversion itself
// is the core's (TextCodec.h), so the window and the CLI read and write texts exactly as the
// outfit file, the summary and the find query do.

#include "text/TextCodec.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#include <string>

namespace outfitter {

inline QString FromCp1251(const std::string &bytes)
{
    const std::string utf8 = Cp1251ToUtf8(bytes);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Data written on Windows breaks lines with CR LF, some with a lone CR; Qt's widgets and a
// terminal want LF.
inline QString WithLfLineEnds(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// A data text decoded, its line ends as LF.
inline QString FromCp1251Lines(const std::string &bytes) { return WithLfLineEnds(FromCp1251(bytes)); }

// A text file we did not write ourselves, such as the help file: UTF-8 when its bytes are
// valid UTF-8 (a byte-order mark dropped), else Windows-1251, the encoding of the data files.
// Windows-1251 text with its Cyrillic letters is practically never valid UTF-8, so the test
// tells the two apart. Line ends as LF.
inline QString FromUtf8OrCp1251(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringConverter::Utf8);
    const QString text = utf8(bytes);
    if (utf8.hasError())
        return FromCp1251Lines(bytes.toStdString());
    return WithLfLineEnds(text);
}

// Encodes text as Windows-1251; ok is false when a character has no Windows-1251 byte.
inline std::string ToCp1251(const QString &text, bool *ok = nullptr) { return Utf8ToCp1251(text.toStdString(), ok); }

} // namespace outfitter
