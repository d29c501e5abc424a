#pragma once
// A monkey for the main window: random input as a player's hands would give it, from one seed.
// Each Step() is one action of a kind picked by weight: clicks and keys on thumbnails, pages,
// slots and the doll, the race and sex lists, random text in the base-stat edits, Tab, and
// every command of the "Комплект" menu by its keys or through the menu itself. Whatever window
// the action opens is answered at random, as a player might: the ring question, the
// information, the best outfit, the comparison, file dialogs (with files the test prepared),
// message boxes and menus. An error box, or a dialog that will not close, is a failure.

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <deque>
#include <map>
#include <random>

class QWidget;

namespace outfitter {
class TBestForm;
class TMainForm;
} // namespace outfitter

namespace outfitter::test {

class TMonkey : public QObject {
public:
    // openable: outfit files and other paths the file dialogs may be given to open;
    // savable: paths they may be given to save to.
    TMonkey(TMainForm &form, std::uint64_t seed, QStringList openable, QStringList savable);
    ~TMonkey() override;

    void Step();

    int Steps() const { return FSteps; }
    int Answers() const { return FAnswers; }
    // How many windows of each kind were answered: "TRingForm 120, QMessageBox 80, ...".
    QString AnswerCounts() const;
    // What went wrong in the windows: error boxes, dialogs that would not close.
    const QStringList &Failures() const { return FFailures; }
    // The last actions and answers, newest last, for a failure's report; Note adds a line.
    QString Recent() const;
    void Note(const QString &what);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(FRandom); }
    bool Chance(int percent) { return Pick(100) < percent; }
    QString RandomText();

    void ClickThumbnail();
    void ClickTab();
    void PageKeys();
    void ClickSlot();
    void DollKeys();
    void PickRaceOrSex();
    void TypeBase();
    void Command();
    void MenuByButton();
    void TabKeys();
    void Help();

    // Answers a window that has just been shown, after its own loop has started.
    void Answer(QPointer<QWidget> window, int attempt);
    void AnswerBest(TBestForm *best, int attempt);

    TMainForm &FForm;
    std::mt19937_64 FRandom;
    QStringList FOpenable, FSavable;
    int FSteps = 0;
    int FAnswers = 0;
    std::map<QString, int> FAnswered;
    QStringList FFailures;
    std::deque<QString> FRecent;
};

} // namespace outfitter::test
