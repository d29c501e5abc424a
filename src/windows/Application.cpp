#include "windows/Application.h"

#include "text/ErrorText.h"
#include "windows/Accessible.h"
#include "windows/Artwork.h"
#include "windows/FormLook.h"

#include <QFile>
#include <QMessageBox>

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

} // namespace

TApplication::TApplication(int &argc, char **argv) : QApplication(argc, argv)
{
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
    std::error_code error;
    std::filesystem::current_path(QFile::encodeName(folder).toStdString(), error);
    if (!error)
        return {};
    QString reason;
    if (error == std::errc::no_such_file_or_directory)
        reason = QStringLiteral("такой папки нет");
    else if (error == std::errc::not_a_directory)
        reason = QStringLiteral("это не папка");
    else if (error == std::errc::permission_denied)
        reason = QStringLiteral("нет прав на вход в неё");
    else
        reason = QString::fromLocal8Bit(error.message());
    return QStringLiteral("Не удаётся открыть папку данных «%1»: %2.").arg(folder, reason);
}

void ShowMessageBox(const QString &text) { ShowBox(QMessageBox::NoIcon, text); }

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
