#include "Application.h"

#include "Artwork.h"
#include "Cp1251.h"
#include "ErrorBox.h"

#include <QMessageBox>

#include <stdexcept>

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
    setWindowIcon(ProgramIcon());
    QFont font = QApplication::font();
    font.setPixelSize(11);
    setFont(font);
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

void ShowErrorBox(const std::exception &error)
{
    ShowBox(QMessageBox::Critical, FromCp1251(ErrorBoxText(error)));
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
