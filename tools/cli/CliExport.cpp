// export: the data set exactly as the files lay it out, as JSON that build turns back into the
// same files (formats/ExportJson.h).

#include "cli/CliCommands.h"
#include "formats/ExportJson.h"

#include <cstdio>

namespace outfitter::cli {

int RunExport(TCliArgs args)
{
    QString output;
    while (!args.Rest.isEmpty()) {
        const QString arg = args.Rest.takeFirst();
        if (arg == QStringLiteral("-o") && !args.Rest.isEmpty() && output.isEmpty())
            output = args.Rest.takeFirst();
        else
            return UsageError(QStringLiteral("export: unexpected argument \"%1\"").arg(arg));
    }
    std::string json;
    try {
        json = WriteExportJson(ReadDataSetLayout(DataDirOf(args)));
    } catch (const std::exception &e) {
        PrintError(ErrorText(e));
        return ExitLoadFailed;
    }
    if (output.isEmpty()) {
        std::fwrite(json.data(), 1, json.size(), stdout);
        return std::fflush(stdout) == 0 ? ExitOk : ExitLoadFailed;
    }
    return WriteWholeFile(output, json) ? ExitOk : ExitLoadFailed;
}

} // namespace outfitter::cli
