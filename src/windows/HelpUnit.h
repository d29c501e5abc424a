#pragma once
// The help button's work: Readme.txt from the working folder goes to the desktop's program for
// text files; when there is none, or it cannot be started, the text shows in a plain read-only
// window of our own, so that pressing "Справка" never leaves the player with nothing.

#include <QString>
#include <QWidget>

#include <functional>

class QPlainTextEdit;

namespace outfitter {

// Hands a local file to the desktop's program for its type; false when none could be started.
using THelpOpener = std::function<bool(const QString &absolutePath)>;

// The desktop's opener (QDesktopServices, no shell and no command line of ours).
bool OpenWithDesktop(const QString &absolutePath);

// Shows Readme.txt of the working folder: through opener, else in the help window owned by
// owner. A missing Readme.txt shows nothing.
void ShowHelp(QWidget *owner, const THelpOpener &opener);

// The help window: one per owner, reused (and its text read again) on the next request.
class THelpForm : public QWidget {
    Q_OBJECT

public:
    explicit THelpForm(QWidget *owner);
    void SetText(const QString &text);
    QString Text() const;

private:
    QPlainTextEdit *mmHelp;
};

} // namespace outfitter
