#pragma once
// --owned FILE of the commands that price purchases: the list of the player's own artifacts,
// read and matched as the window reads it.

#include "cli/CliCommon.h"
#include "formats/OwnedFile.h"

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

} // namespace outfitter::cli
