#include "windows/HelpUnit.h"

#include "text/Cp1251.h"
#include "windows/FormLook.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QUrl>
#include <QVBoxLayout>

namespace outfitter {

// Hands the file to the desktop's opener for its type, with no command line of ours, where
// Windows would have its shell "open" it.
bool OpenWithDesktop(const QString &absolutePath)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(absolutePath));
}

void ShowHelp(QWidget *owner, const THelpOpener &opener)
{
    const QString path = QDir::current().absoluteFilePath(QStringLiteral("Readme.txt"));
    // A missing file is not handed on, so that no opener can complain about it.
    if (!QFileInfo(path).isFile() || opener(path))
        return;
    QFile file(path);
    // Unreadable now, though it was there a moment ago: nothing to show, as for a missing file.
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QString text = FromUtf8OrCp1251(file.readAll());

    auto *form = owner->findChild<THelpForm *>(QString(), Qt::FindDirectChildrenOnly);
    if (!form)
        form = new THelpForm(owner);
    form->SetText(text);
    form->show();
    form->raise();
    form->activateWindow();
}

THelpForm::THelpForm(QWidget *owner) : QWidget(owner, Qt::Window), mmHelp(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("HelpForm"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Справка"));
    mmHelp->setObjectName(QStringLiteral("mmHelp"));
    mmHelp->setReadOnly(true);
    mmHelp->setAccessibleName(windowTitle());
    // The help file is laid out in a fixed-width editor: underlined headings, aligned lists.
    mmHelp->setFont(PixelFont(13, QFontDatabase::FixedFont));
    mmHelp->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mmHelp);
    resize(660, 560);
    CentreWhenShown(this, owner);
}

void THelpForm::SetText(const QString &text)
{
    mmHelp->setPlainText(text);
    mmHelp->moveCursor(QTextCursor::Start);
}

QString THelpForm::Text() const { return mmHelp->toPlainText(); }

} // namespace outfitter
