// The list of the player's own artifacts on the command line: --owned FILE for the commands that
// use it, and "owned", which writes such a list as the window keeps it.

#include "cli/CliCommands.h"
#include "cli/CliLoader.h"
#include "formats/OwnedFile.h"

namespace outfitter::cli {

std::optional<QString> TakeOwnedArg(const QString &command, const QStringList &rest, qsizetype &i, QString &path)
{
    if (i + 1 >= rest.size() || rest[i + 1].isEmpty())
        return QStringLiteral("%1: --owned needs FILE").arg(command);
    if (!path.isEmpty())
        return QStringLiteral("%1: one list only: --owned FILE, once").arg(command);
    path = rest[++i];
    return std::nullopt;
}

std::optional<std::vector<bool>> ReadOwnedArg(const QString &command, const QString &path, const TCatalogue &data)
{
    // The user named the list: one that can't be read stops the command rather than give
    // answers as if nothing were owned.
    TOwnedList list = ReadOwnedFile(path.toStdString(), data);
    if (list.Fault != TOutfitFileFault::None) {
        PrintError(QStringLiteral("outfitter-cli: %1: ").arg(command) + QString::fromStdString(list.Message));
        return std::nullopt;
    }
    return std::move(list.Owned);
}

std::int64_t OwnedWorn(const TWorn &worn, const std::vector<bool> &owned)
{
    std::int64_t count = 0;
    for (const std::int32_t index : worn)
        count += index >= 0 && std::cmp_less(index, owned.size()) && owned[static_cast<std::size_t>(index)];
    return count;
}

// owned INDEX... [-o FILE]: the list naming those artifacts, as the window writes its own.
int RunOwned(TCliArgs args)
{
    QString outPath;
    std::vector<long long> indexes;
    for (qsizetype i = 0; i < args.Rest.size(); ++i) {
        const QString &arg = args.Rest[i];
        if (arg == QStringLiteral("-o")) {
            if (i + 1 >= args.Rest.size() || args.Rest[i + 1].isEmpty())
                return UsageError(QStringLiteral("owned: -o needs FILE"));
            outPath = args.Rest[++i];
        } else if (const std::optional<long long> index = ParseInt(arg)) {
            indexes.push_back(*index);
        } else {
            return UsageError(QStringLiteral("owned: \"%1\" is not an index").arg(arg));
        }
    }
    TCatalogue data;
    if (!LoadData(args, false, data))
        return ExitLoadFailed;
    std::vector<bool> owned(data.Items.size(), false);
    for (const long long index : indexes) {
        if (index < 0 || std::cmp_greater_equal(index, owned.size()))
            return UsageError(QStringLiteral("owned: index %1 is outside 0..%2 (the catalogue holds %3)")
                                  .arg(index)
                                  .arg(static_cast<long long>(owned.size()) - 1)
                                  .arg(owned.size()));
        owned[static_cast<std::size_t>(index)] = true;
    }
    const std::string text = OwnedFileText(OwnedEntriesOf(owned, data));
    if (outPath.isEmpty()) {
        PrintText(QString::fromStdString(text));
        return ExitOk;
    }
    return WriteWholeFile(outPath, text) ? ExitOk : ExitLoadFailed;
}

} // namespace outfitter::cli
