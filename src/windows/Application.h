#pragma once
// The application object: its title, its icon and the default error handler. Every error
// that leaves a handler ends in notify(), which shows it in the error box, and the program
// goes on.

#include <QApplication>
#include <QFileDialog>
#include <QString>

#include <exception>
#include <functional>

namespace outfitter {

// The caption of every message box.
inline const QString ApplicationTitle = QStringLiteral("Экипировщик 1.1");

class TApplication : public QApplication {
    Q_OBJECT

public:
    TApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

protected:
    bool event(QEvent *event) override;
};

// The error box: critical icon, the application title, one OK button, and the error's
// message (Windows-1251 or ASCII) with the full-stop rule applied.
void ShowErrorBox(const std::exception &error);

// The error box for a text of our own, shown as it is.
void ShowErrorBox(const QString &text);

// Makes folder the working folder, where every data file is looked for. Returns the message
// that says why it could not, or an empty text when it did.
QString EnterDataFolder(const QString &folder);

// The simple message box: the application title, one OK button, no icon.
void ShowMessageBox(const QString &text);

// Runs a file dialog (exec()), then gives the keyboard back to the window it was opened over:
// after a question inside the dialog (replace the file?) some window managers (openbox) keep
// the keyboard themselves until a click, and every shortcut would be lost.
int ExecFileDialog(QFileDialog &dialog);

// Runs one event handler of ours. The handler is delivered to the application as an event of
// its own, so an error leaving it is caught by notify() straight away instead of unwinding
// through the widget code that called us, which is built without exception support.
void RunHandler(const std::function<void()> &handler);

} // namespace outfitter
