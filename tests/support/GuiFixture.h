#pragma once
// What every window test shares: a registry of test classes (one program, one ctest entry
// per class), a fresh working folder per test function, and a watchdog that answers the
// message boxes a test expects and fails the test on any other modal window.

#include "support/FixtureWriter.h"
#include "support/TempFolder.h"
#include "windows/PageControl.h"
#include "windows/ThumbnailGrid.h"

#include <QDialog>
#include <QMessageBox>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace outfitter {
class TMainForm;
} // namespace outfitter

namespace outfitter::test {

// A control of the window by object name; a missing one ends the test program.
template <class T> T *Find(QWidget &form, const char *name)
{
    T *widget = form.findChild<T *>(QLatin1String(name));
    if (!widget)
        qFatal("no control %s", name);
    return widget;
}

// The thumbnail of a catalogue index, on its page brought to the front.
TThumbnail Thumbnail(TMainForm &form, int index);

// The main window on the data in the working folder, shown; Active also makes it the active
// window, for tests that type into it. A window that never comes ends the test program.
enum class TShow { Exposed, Active };
std::unique_ptr<TMainForm> ShowMainForm(TShow show = TShow::Active);

// An answer for TDialogWatch::ExpectDialog: the next file dialog chooses this file (any other
// dialog is rejected).
std::function<void(QDialog *)> ChooseFile(const QString &path);

// A message box as the watchdog found it, before answering it with OK.
struct TBoxSeen {
    QString Caption;
    QString Text;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    int ButtonCount = 0;
    bool MainFormVisible = false; // was the main window on screen while the box was up?
};

class TDialogWatch : public QObject {
public:
    TDialogWatch();
    // The next message box is expected: it is recorded and answered with OK.
    void ExpectBox(int count = 1) { FExpected += count; }
    // The next message box is expected and given to answer, which must end it (by the keyboard,
    // say, as a player would); it is recorded as the others are. Before the boxes counted above.
    void ExpectBox(std::function<void(QMessageBox *)> answer) { FBoxAnswers.push_back(std::move(answer)); }
    // The next modal dialog that is no message box is expected: answer runs on it once its
    // modal loop is running, and must end it. Answers are used in the order given.
    void ExpectDialog(std::function<void(QDialog *)> answer) { FAnswers.push_back(std::move(answer)); }
    const std::vector<TBoxSeen> &Boxes() const { return FBoxes; }
    const QStringList &Unexpected() const { return FUnexpected; }
    int StillExpected() const { return FExpected + static_cast<int>(FBoxAnswers.size()); }
    int DialogsStillExpected() const { return static_cast<int>(FAnswers.size()); }

private:
    void Poll();
    void Answer(QWidget *modal, const std::function<void()> &answer);

    QTimer FTimer;
    int FExpected = 0;
    std::deque<std::function<void(QDialog *)>> FAnswers;
    std::deque<std::function<void(QMessageBox *)>> FBoxAnswers;
    // The windows being answered: an answer may wait for events, and the timer comes back
    // meanwhile; a window that one opens (a question inside a file dialog) is answered in turn.
    std::vector<QWidget *> FAnswering;
    std::vector<TBoxSeen> FBoxes;
    QStringList FUnexpected;
};

// Base of the window test classes: init() and cleanup() give each test function its own
// temporary working folder and watchdog, and check the watchdog afterwards.
class TGuiTest : public QObject {
    Q_OBJECT

protected:
    TTempFolder &Folder() { return *FFolder; }
    TDialogWatch &Watch() { return *FWatch; }

private slots:
    void init();
    void cleanup();

private:
    std::unique_ptr<TTempFolder> FFolder;
    std::unique_ptr<TWorkingFolder> FWorking;
    std::unique_ptr<TDialogWatch> FWatch;
};

using TTestFactory = std::function<std::unique_ptr<QObject>()>;
std::map<std::string, TTestFactory> &TestRegistry();

template <class T> struct TRegisterTest {
    explicit TRegisterTest(const char *name)
    {
        TestRegistry()[name] = [] { return std::unique_ptr<QObject>(new T); };
    }
};

// The small catalogue most tests load: three pages, six artifacts, one set-bonus record that
// applies with nothing worn (so its text in the memo shows that the sets were read and the
// totals computed), and the empty-slot picture.
struct TSampleData {
    std::vector<TCategory> Categories;
    std::vector<TSetBonus> Sets;
};
TSampleData SampleData();
void WriteSampleData(const TTempFolder &folder, const TSampleData &data);

// Text of the set-bonus record that applies with nothing worn.
QString AlwaysBonusText();

// The doll pictures of every race and sex, each of its own size so that a test can tell which
// one shows; WriteSampleData writes them too.
QSize DollSize(int race, int sex);
void WriteDolls(const TTempFolder &folder);

// The thumbnails of a catalogue page, in the order they were added.
QList<TThumbnail> Thumbnails(const TPageControl *pages, int page);
// A real click on a thumbnail: pressed and released over it.
void ClickThumbnail(const TThumbnail &thumbnail, Qt::MouseButton button = Qt::LeftButton);
// The same on the thumbnail of a catalogue index, its page brought to the front.
void ClickThumbnail(TMainForm &form, int index, Qt::MouseButton button = Qt::LeftButton);

} // namespace outfitter::test
