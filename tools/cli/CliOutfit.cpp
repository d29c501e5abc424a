#include "CliCommands.h"

namespace outfitter::cli {

int RunTotals(TCliArgs) { return UsageError(QStringLiteral("not built yet")); }

int RunShow(TCliArgs) { return UsageError(QStringLiteral("not built yet")); }

} // namespace outfitter::cli
