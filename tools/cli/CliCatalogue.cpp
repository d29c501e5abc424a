#include "CliCommands.h"

namespace outfitter::cli {

int RunList(TCliArgs) { return UsageError(QStringLiteral("not built yet")); }

int RunSets(TCliArgs) { return UsageError(QStringLiteral("not built yet")); }

} // namespace outfitter::cli
