/*
 * Runs window tests against a sample catalogue on disk, with a timer that watches for modal
 * windows while the test's own code is blocked inside them. A test queues its answers first and
 * then triggers the window; each poll matches the active modal window against those queues, and
 * whatever has no answer is noted and closed. The setup and teardown around each test function
 * create the folder and the watchdog, then turn leftover answers and unexpected windows into
 * failures. The remaining helpers write the sample data and find or click thumbnails.
 */
#include "support/GuiFixture.h"

#include "windows/MainUnit.h"
#include "windows/PageControl.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QTest>

#include <algorithm>

namespace outfitter::test {

TDialogWatch::TDialogWatch()
{
    connect(&FTimer, &QTimer::timeout, this, &TDialogWatch::Poll);
    // A modal window runs its own event loop, which still delivers timer events, so polling goes
    // on while the call that opened the window has not returned.
    FTimer.start(10);
}

void TDialogWatch::Answer(QWidget *modal, const std::function<void()> &answer)
{
    // Marked before the answer runs, so that a nested poll leaves this window alone and does not
    // spend a second answer on it.
    FAnswering.push_back(modal);
    // Started anew, the timer fires inside the answer too (Qt never fires a timer again inside
    // its own handler), and a window that the answer opens is answered in turn.
    FTimer.start();
    answer();
    // Only the pointer value is compared, so the answer may already have destroyed the window. A
    // stale entry would make a later window at the same address go unanswered.
    std::erase(FAnswering, modal);
}

void TDialogWatch::Poll()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || std::find(FAnswering.begin(), FAnswering.end(), modal) != FAnswering.end())
        return;
    auto *box = qobject_cast<QMessageBox *>(modal);
    if (box && (FExpected > 0 || !FBoxAnswers.empty())) {
        // The values are copied now because the box may be gone once it is answered.
        TBoxSeen seen{box->windowTitle(), box->text(), box->icon(), static_cast<int>(box->buttons().size()), false};
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->objectName() == QLatin1String("MainForm") && top->isVisible())
                seen.MainFormVisible = true;
        FBoxes.push_back(seen);
        // Queued answers are used before the plain count: with one answer and a count of 1, the
        // first box gets the answer and the second gets OK.
        if (FBoxAnswers.empty()) {
            --FExpected;
            box->done(QMessageBox::Ok);
            return;
        }
        // Taken off the queue before it runs, since a nested poll may need the next one. The local
        // copy keeps the function alive until the answer returns.
        const std::function<void(QMessageBox *)> answer = std::move(FBoxAnswers.front());
        FBoxAnswers.pop_front();
        Answer(box, [box, &answer] { answer(box); });
        return;
    }
    auto *dialog = qobject_cast<QDialog *>(modal);
    // A message box is a QDialog too, so without the check on box an unexpected one would use up
    // an answer meant for another dialog.
    if (dialog && !box && !FAnswers.empty()) {
        const std::function<void(QDialog *)> answer = std::move(FAnswers.front());
        FAnswers.pop_front();
        Answer(dialog, [dialog, &answer] { answer(dialog); });
        return;
    }
    // Closing the window ends its modal loop, so the test runs on to cleanup(), which reports the
    // text recorded here.
    FUnexpected << QStringLiteral("%1 \"%2\"")
                       .arg(QLatin1String(modal->metaObject()->className()), box ? box->text() : modal->windowTitle());
    if (auto *dialog = qobject_cast<QDialog *>(modal))
        dialog->done(QDialog::Rejected);
    else
        modal->close();
}

TThumbnail Thumbnail(TMainForm &form, int index)
{
    auto *pages = Find<TPageControl>(form, "pctlGearlist");
    for (int page = 0; page < pages->PageCount(); ++page)
        for (const TThumbnail &thumbnail : Thumbnails(pages, page))
            if (thumbnail.Tag() == index) {
                // The page is brought to the front before returning, so that a click on the
                // thumbnail lands on a visible grid.
                pages->SetActivePageIndex(page);
                return thumbnail;
            }
    qFatal("no thumbnail %d", index);
}

std::unique_ptr<TMainForm> ShowMainForm(TShow show)
{
    auto form = std::make_unique<TMainForm>();
    form->show();
    if (show == TShow::Exposed) {
        if (!QTest::qWaitForWindowExposed(form.get()))
            qFatal("the main window never showed");
        return form;
    }
    // Being exposed is not enough for keyboard input, so this path also asks for activation and
    // waits for it.
    QApplication::setActiveWindow(form.get());
    if (!QTest::qWaitForWindowActive(form.get()))
        qFatal("the main window never became active");
    return form;
}

std::function<void(QDialog *)> ChooseFile(const QString &path)
{
    return [path](QDialog *dialog) {
        auto *files = qobject_cast<QFileDialog *>(dialog);
        if (!files) {
            dialog->reject();
            return;
        }
        files->selectFile(path);
        // accept() is protected in QFileDialog but public in QDialog; the call through the base
        // still reaches the file dialog's override.
        static_cast<QDialog *>(files)->accept();
    };
}

void TGuiTest::init()
{
    FFolder = std::make_unique<TTempFolder>();
    // Takes the path of the folder made just above, so the order matters.
    FWorking = std::make_unique<TWorkingFolder>(FFolder->Path());
    FWatch = std::make_unique<TDialogWatch>();
}

void TGuiTest::cleanup()
{
    // The results are copied out first because the watchdog is destroyed next. The checks come
    // last because a failing QVERIFY2 returns at once, which would skip the teardown, done here in
    // the reverse order of init().
    const QStringList unexpected = FWatch->Unexpected();
    const int missing = FWatch->StillExpected();
    const int missingDialogs = FWatch->DialogsStillExpected();
    FWatch.reset();
    FWorking.reset();
    FFolder.reset();
    QVERIFY2(unexpected.isEmpty(), qPrintable(QStringLiteral("unexpected modal window: ") + unexpected.join(", ")));
    QVERIFY2(missing == 0, "an expected message box never came");
    QVERIFY2(missingDialogs == 0, "an expected dialog never came");
}

std::map<std::string, TTestFactory> &TestRegistry()
{
    // Created on first use, so that TRegisterTest objects in other source files can register
    // during static initialisation, whatever order those files are initialised in.
    static std::map<std::string, TTestFactory> registry;
    return registry;
}

TSampleData SampleData()
{
    // The helm has several fields set, the crown only a durability, and the cap nothing beyond
    // name, slot and picture.
    TArtifact helm = MakeArtifact(Cp1251("Шлем"), 2, "Images\\helm1.jpg");
    helm.Bonus[0] = 2;
    helm.Bonus[4] = -1;
    helm.Durability = 40;
    helm.Level = 3;
    helm.Cost[0] = 100;
    TArtifact cap = MakeArtifact(Cp1251("Колпак"), 2, "Images\\helm2.jpg");
    TArtifact crown = MakeArtifact(Cp1251("Венец"), 2, "Images\\helm3.jpg");
    crown.Durability = 10;
    std::vector<TArtifact> rings;
    for (int i = 1; i <= 3; ++i)
        rings.push_back(
            MakeArtifact(Cp1251("Кольцо ") + std::to_string(i), 0, "Images\\ring" + std::to_string(i) + ".jpg"));
    TSampleData data;
    data.Categories = {
        // The empty second row pushes the third row's thumbnail down a whole step.
        {Cp1251("Шлемы"), "helm.dat", {{helm, cap}, {}, {crown}}},
        {Cp1251("Кольца"), "ring.dat", {rings}},
        {Cp1251("Пусто"), "empty.dat", {}},
    };
    data.Sets = {{5, 0, Cp1251("Бонус всегда")}};
    return data;
}

void WriteSampleData(const TTempFolder &folder, const TSampleData &data)
{
    WriteCatalogue(folder, data.Categories);
    WritePictures(folder, data.Categories);
    WriteSets(folder, data.Sets);
    folder.Write("Images\\NArt.jpg", TinyJpeg(10, 10, 255, 255, 255));
    WriteDolls(folder);
}

QList<TThumbnail> Thumbnails(const TPageControl *pages, int page)
{
    QList<TThumbnail> thumbnails;
    // A page that is not a thumbnail grid gives an empty list.
    if (const auto *grid = qobject_cast<const TThumbnailGrid *>(pages->Page(page)))
        for (int cell = 0; cell < grid->Count(); ++cell)
            thumbnails << grid->Thumbnail(cell);
    return thumbnails;
}

void ClickThumbnail(const TThumbnail &thumbnail, Qt::MouseButton button)
{
    // The grid is the page the thumbnail lies on; a click only reads from it.
    auto *grid = const_cast<TThumbnailGrid *>(thumbnail.Grid());
    // Thumbnails are areas of the grid rather than widgets, so the click goes to the grid at the
    // thumbnail's centre.
    QTest::mouseClick(grid, button, {}, thumbnail.Geometry().center());
}

void ClickThumbnail(TMainForm &form, int index, Qt::MouseButton button)
{
    ClickThumbnail(Thumbnail(form, index), button);
}

QString AlwaysBonusText() { return QStringLiteral("Бонус всегда"); }

// For race 0 to 6 and sex 0 or 1 the 14 sizes are all different: race 2, sex 1 gives 122 by 160.
QSize DollSize(int race, int sex) { return {120 + race, 150 + 10 * sex}; }

void WriteDolls(const TTempFolder &folder)
{
    for (int race = 0; race < 7; ++race)
        for (int sex = 0; sex < 2; ++sex) {
            const QSize size = DollSize(race, sex);
            // File names count races from 1, so race 2 with sex 1 is written as kukla3w.jpg.
            const std::string name = "Images\\kukla" + std::to_string(race + 1) + (sex == 1 ? "w" : "") + ".jpg";
            folder.Write(name, TinyJpeg(size.width(), size.height(), 40, 90, 160));
        }
}

} // namespace outfitter::test
