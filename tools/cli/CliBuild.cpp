// build: the binary data files made from the JSON that export writes, checked field by field
// (formats/ExportJson.h) and written whole or not at all.

#include "cli/CliCommands.h"
#include "formats/ExportJson.h"
#include "formats/FileWriter.h"

#include <QFile>

namespace outfitter::cli {

int RunBuild(TCliArgs args)
{
    if (args.Rest.size() != 2)
        return UsageError(QStringLiteral("build needs SOURCE.json and OUTDIR"));
    const QString sourceName = args.Rest[0];
    const std::string outDir = QFile::encodeName(args.Rest[1]).toStdString();
    const std::optional<QByteArray> read = ReadWholeFile(sourceName);
    if (!read)
        return ExitLoadFailed;
    try {
        const TDataSetLayout data =
            ReadExportJson(std::string_view(read->constData(), static_cast<std::size_t>(read->size())));
        WriteFilesWhole(DataSetFiles(data, outDir));
    } catch (const EExportJsonError &e) {
        PrintError(QStringLiteral("outfitter-cli: %1%2%3")
                       .arg(sourceName, e.Syntax() ? QStringLiteral(", ") : QStringLiteral(": "),
                            QString::fromStdString(e.what())));
        return ExitLoadFailed;
    } catch (const EWriteError &e) {
        // A path's bytes and the OS's words, both in the locale's encoding.
        PrintError(QStringLiteral("outfitter-cli: %1: %2").arg(sourceName, QString::fromLocal8Bit(e.what())));
        return ExitLoadFailed;
    }
    return ExitOk;
}

} // namespace outfitter::cli
