// code, and --code wherever a whole outfit is taken: the outfit code of an outfit file, and an
// outfit read from a code as from a file.

#include "cli/CliCommands.h"
#include "cli/CliLoader.h"
#include "formats/OutfitCode.h"

namespace outfitter::cli {

std::optional<TOutfitFile> ReadCodeArg(const QString &command, const QString &code)
{
    TOutfitCodeRead read = ReadOutfitCode(code.toStdString());
    if (read.Fault != TOutfitCodeFault::None) {
        PrintError(QStringLiteral("outfitter-cli: %1: ").arg(command) +
                   QString::fromStdString(OutfitCodeFaultText(read)));
        return std::nullopt;
    }
    return std::move(read.File);
}

bool IsOutfitSourceArg(const QString &arg)
{
    return arg == QStringLiteral("--outfit") || arg == QStringLiteral("--code");
}

std::optional<QString> TakeOutfitSource(const QString &command, const QStringList &rest, qsizetype &i,
                                        TOutfitSource &source)
{
    const QString &arg = rest[i];
    const bool code = arg == QStringLiteral("--code");
    if (i + 1 >= rest.size())
        return QStringLiteral("%1: %2 needs %3").arg(command, arg, code ? "CODE" : "FILE");
    if (source.Given())
        return QStringLiteral("%1: one outfit only: --outfit FILE or --code CODE, once").arg(command);
    (code ? source.Code : source.File) = rest[++i];
    if (code && source.Code.isEmpty())
        return QStringLiteral("%1: --code needs CODE").arg(command);
    if (!code && source.File.isEmpty())
        return QStringLiteral("%1: --outfit needs FILE").arg(command);
    return std::nullopt;
}

std::optional<TOutfitFile> ReadOutfitSource(const QString &command, const TOutfitSource &source)
{
    return source.Code.isEmpty() ? ReadOutfitArg(command, source.File) : ReadCodeArg(command, source.Code);
}

// code FILE: the code of what the outfit file holds, on one line. The catalogue is not needed:
// a code holds the file, not the outfit it opens as.
int RunCode(TCliArgs args)
{
    if (args.Rest.size() != 1 || args.Rest.first().startsWith(QLatin1Char('-')))
        return UsageError(QStringLiteral("code needs one outfit FILE"));
    const std::optional<TOutfitFile> file = ReadOutfitArg(QStringLiteral("code"), args.Rest.first());
    if (!file)
        return ExitLoadFailed;
    const std::optional<std::string> code = WriteOutfitCode(*file);
    if (!code) {
        PrintError(QStringLiteral("outfitter-cli: code: the outfit is too large for a code"));
        return ExitLoadFailed;
    }
    PrintText(QString::fromStdString(*code) + QLatin1Char('\n'));
    return ExitOk;
}

} // namespace outfitter::cli
