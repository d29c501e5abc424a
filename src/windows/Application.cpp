#include "windows/Application.h"

#include "catalogue/FileSys.h"
#include "text/ErrorText.h"
#include "windows/Accessible.h"
#include "windows/Artwork.h"
#include "windows/FormLook.h"

#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>

#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace outfitter {
namespace {

QEvent::Type HandlerEventType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

class THandlerEvent : public QEvent {
public:
    explicit THandlerEvent(const std::function<void()> &handler) : QEvent(HandlerEventType()), Handler(handler) {}
    const std::function<void()> &Handler;
};

void ShowBox(QMessageBox::Icon icon, const QString &text)
{
    QMessageBox box(icon, ApplicationTitle, text, QMessageBox::Ok, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

// Qt 6 asks for the file dialog's type column ("Folder", "Drive", "%1 File") in the icon
// provider's context, where Debian's Russian file for Qt 6.4 has none: it still holds them in the
// dialog's own context, as Qt 5 asked. This translator gives the dialog's there.
class TIconProviderTexts : public QTranslator {
public:
    TIconProviderTexts(const QTranslator &qt, QObject *parent) : QTranslator(parent), FQt(qt) {}

    QString translate(const char *context, const char *sourceText, const char *disambiguation, int n) const override
    {
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return {};
        const QString own = FQt.translate(context, sourceText, disambiguation, n);
        return own.isEmpty() ? FQt.translate("QFileDialog", sourceText, disambiguation, n) : own;
    }
    bool isEmpty() const override { return false; }

private:
    const QTranslator &FQt;
};

// Qt's own texts (the file dialogs, the standard buttons, "replace it?") in Russian, as every
// text of ours is: from Qt's translations on Linux (Debian's qt6-translations-l10n), from the
// "translations" folder beside the program on Windows. Without the file they stay English.
void LoadQtTranslation(QApplication &app)
{
    auto *translator = new QTranslator(&app);
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    for (const QString &folder : {QCoreApplication::applicationDirPath() + QStringLiteral("/translations"),
                                  QLibraryInfo::path(QLibraryInfo::TranslationsPath)})
        if (translator->load(russian, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
            QCoreApplication::installTranslator(translator);
            QCoreApplication::installTranslator(new TIconProviderTexts(*translator, translator));
            return;
        }
    delete translator;
}

} // namespace

TApplication::TApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    LoadQtTranslation(*this);
    setApplicationName(ApplicationTitle);
    InstallAccessibility();
    setWindowIcon(ProgramIcon());
    setFont(PixelFont(FormFontPixels));
}

bool TApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        ShowErrorBox(error);
    } catch (...) {
        ShowErrorBox(std::runtime_error("Unknown error"));
    }
    return false;
}

bool TApplication::event(QEvent *event)
{
    if (event->type() == HandlerEventType()) {
        static_cast<THandlerEvent *>(event)->Handler();
        return true;
    }
    return QApplication::event(event);
}

void ShowErrorBox(const std::exception &error) { ShowBox(QMessageBox::Critical, ErrorText(error)); }

void ShowErrorBox(const QString &text) { ShowBox(QMessageBox::Critical, text); }

QString EnterDataFolder(const QString &folder)
{
    const std::filesystem::path path = fsys::PathOf(folder.toStdString());
    std::error_code error;
    std::filesystem::current_path(path, error);
    if (!error)
        return {};
    QString reason;
    std::error_code ignored;
    if (error == std::errc::no_such_file_or_directory)
        reason = QStringLiteral("такой папки нет");
    // Windows calls a file an invalid argument here: what the path names tells.
    else if (error == std::errc::not_a_directory || std::filesystem::is_regular_file(path, ignored))
        reason = QStringLiteral("это не папка");
    else if (error == std::errc::permission_denied)
        reason = QStringLiteral("нет прав на вход в неё");
    else
        reason = QString::fromStdString(error.message());
    return QStringLiteral("Не удаётся открыть папку данных «%1»: %2.").arg(folder, reason);
}

void ShowMessageBox(const QString &text) { ShowBox(QMessageBox::NoIcon, text); }

int ExecFileDialog(QFileDialog &dialog)
{
    const int result = dialog.exec();
    QWidget *owner = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    if (owner && owner->isVisible()) {
        owner->raise();
        owner->activateWindow();
    }
    return result;
}

void RunHandler(const std::function<void()> &handler)
{
    auto *app = qobject_cast<TApplication *>(QCoreApplication::instance());
    if (!app) {
        // Without our application object there is no notify() of ours to catch.
        try {
            handler();
        } catch (const std::exception &error) {
            ShowErrorBox(error);
        }
        return;
    }
    THandlerEvent event(handler);
    QCoreApplication::sendEvent(app, &event);
}

} // namespace outfitter
