#include "CliCommands.h"

namespace outfitter::cli {

int RunExport(TCliArgs) { return UsageError(QStringLiteral("not built yet")); }

int RunBuild(TCliArgs) { return UsageError(QStringLiteral("not built yet")); }

int RunCheck(TCliArgs) { return UsageError(QStringLiteral("not built yet")); }

} // namespace outfitter::cli
