#pragma once
// --owned FILE of the commands that price purchases: the list of the player's own artifacts,
// read and matched as the window reads it; and, beside it, the records a search may take.

#include "cli/CliCommon.h"
#include "formats/OwnedFile.h"
#include "search/OutfitQuery.h"

#include <optional>
#include <vector>

namespace outfitter::cli {

// Which records the list marks as owned, or nothing once "outfitter-cli: COMMAND: why" is on
// stderr: a list the user named that cannot be read is an error, not an empty list.
inline std::optional<std::vector<bool>> ReadOwnedArg(const QString &command, const QString &path,
                                                     const TCatalogue &data)
{
    const TOwnedList list = ReadOwnedFile(path.toStdString(), data, path.toStdString());
    if (list.Fault != TOutfitFileFault::None) {
        PrintError(QStringLiteral("outfitter-cli: %1: %2").arg(command, QString::fromStdString(list.Message)));
        return std::nullopt;
    }
    return list.Owned;
}

// Exit code when the constraints leave no outfit: the command has no answer, as when loading fails.
constexpr int ExitNoOutfit = 1;

// What a search's --exclude, --owned and --where say, as the query's Owned and Candidates. The
// list is read before --where, whose моё and чужое look at it. Nothing, or the exit code once the
// reason is on stderr; a --where that marks nothing is an error only where the caller says so
// (a best outfit of nothing would look like an answer).
struct TPickArgs {
    const std::vector<long long> &Excluded;
    const std::optional<QString> &Where;
    const std::optional<QString> &Owned;
};
inline std::optional<int> ReadPickArgs(const QString &command, const TPickArgs &args, const TCatalogue &data,
                                       std::vector<bool> &owned, std::vector<bool> &candidates, bool noMatchIsError)
{
    const auto count = static_cast<long long>(data.Items.size());
    for (long long index : args.Excluded)
        if (index >= count)
            return UsageError(QStringLiteral("%1: excluded index %2 is outside 0..%3 (the catalogue holds %4)")
                                  .arg(command)
                                  .arg(index)
                                  .arg(count - 1)
                                  .arg(count));
    if (args.Owned) {
        std::optional<std::vector<bool>> read = ReadOwnedArg(command, *args.Owned, data);
        if (!read)
            return ExitLoadFailed;
        owned = std::move(*read);
    }
    if (!args.Where && args.Excluded.empty())
        return std::nullopt;
    candidates.assign(data.Items.size(), !args.Where);
    if (args.Where) {
        const TFound found = FindInCatalogue(ParseQuery(args.Where->toStdString()), data.Items, data.Pages, {&owned});
        if (found.Matches.empty() && noMatchIsError) {
            PrintError(QStringLiteral("outfitter-cli: %1: no outfit: the query \"%2\" marks no artifact")
                           .arg(command, *args.Where));
            return ExitNoOutfit;
        }
        for (std::int32_t index : found.Matches)
            candidates[static_cast<std::size_t>(index)] = true;
    }
    for (long long index : args.Excluded)
        candidates[static_cast<std::size_t>(index)] = false;
    return std::nullopt;
}

} // namespace outfitter::cli
