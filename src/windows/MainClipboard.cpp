#include "formats/OutfitCode.h"
#include "windows/Application.h"
#include "windows/MainUnit.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>

// Outfit codes through the clipboard: "Копировать код комплекта" puts the worn outfit's code
// there; "Вставить комплект" reads a code, an outfit file's text or a post that ends with a code,
// and puts the outfit on as "Открыть комплект…" does, as one undo step, with the same box for
// what it left out.
namespace outfitter {

void TMainForm::CreateClipboardCommands()
{
    AddOutfitCommand(QStringLiteral("Копировать код комплекта"), {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K)},
                     [this] { CopyCodeClick(); });
    // Ctrl+V goes to the command only while no edit has the keyboard: an edit takes its paste
    // first (a line edit overrides the standard shortcuts it handles).
    AddOutfitCommand(QStringLiteral("Вставить комплект"), {QKeySequence(Qt::CTRL | Qt::Key_V)},
                     [this] { PasteOutfitClick(); });
}

QString TMainForm::OutfitCode() const
{
    const std::optional<std::string> code = OutfitCodeOf(OutfitState(), Items(), PageMap());
    return code ? QString::fromStdString(*code) : QString();
}

void TMainForm::CopyCodeClick()
{
    const QString code = OutfitCode();
    if (code.isEmpty()) {
        ShowMessageBox(QStringLiteral("Комплект слишком велик для кода."));
        return;
    }
    QGuiApplication::clipboard()->setText(code);
}

void TMainForm::PasteOutfitClick()
{
    const TOutfitTextRead read = ReadOutfitText(QGuiApplication::clipboard()->text().toStdString());
    if (!read.Fault.empty()) {
        ShowMessageBox(QString::fromStdString(read.Fault));
        return;
    }
    const TOpenedOutfit opened = OpenOutfit(read.File, Items(), PageMap());
    SetOutfit(opened.State);
    const std::string report = OpenedOutfitReport(opened);
    if (!report.empty())
        ShowMessageBox(QString::fromStdString(report));
}

} // namespace outfitter
