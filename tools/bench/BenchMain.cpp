// outfitter-bench [--side PIXELS] [--runs N] [ARTIFACTS...]: measures start-up and a
// keystroke on generated catalogues, next to the floor, and prints one table row per size.
// outfitter-bench --write DIR ARTIFACTS [--side PIXELS] writes one such data set and stops;
// outfitter-bench --startup DIR measures one start-up on it (both for looking closer);
// outfitter-bench --preview measures only the hints' preview; outfitter-bench --best only
// the best-outfit search (--best-cancel: only how soon a cancel answers; --best-ties: only the
// queries with every weight 0 or many equal scores; --best-limits: only the capped, purchase-limited
// and by-level queries; --best-levels: only the by-level ones); --upgrades only what to buy next; --beaten
// only what the beaten marks add to start-up.
//
// For each size (1,000, 10,000 and 100,000 artifacts unless given, and always a catalogue of
// the demo's size, 114 artifacts in 10 categories, as the baseline) it writes a data set into
// a temporary folder: at most 80 categories of 125 artifacts or more, in rows of 12, each
// with its own thumbnail file. The thumbnails are drawn like real ones (a lit shape on a
// shaded ground, 50 x 50 by default, JPEG quality 85 to 100), 64 distinct pictures copied
// to distinct files. Then, best of N runs each:
//   - the floor: reading and decoding every thumbnail (scaled by the decoder as the window
//     scales them) in one bare loop on one thread; and reading them alone, which start-up
//     must do too;
//   - start-up, each run in a fresh process: from main() through the main window's
//     constructor and show to the end of the first paint of the first page; and the
//     process's peak resident memory at that point;
//   - Recalculate with nine artifacts worn, after a keystroke that changes one total;
//   - a thumbnail's tooltip with the preview of a click, as the mouse rests on it;
//   - the beaten marks, computed once more on the loaded catalogue, beside the start-up.
// The extra start-up cost of a size is its start-up less the baseline's; the table gives it
// as a share of that size's floor. The data sets are written by BenchData.cpp. Last, the
// best-outfit search on catalogues of its own (BenchBest.cpp; with caps, a purchase limit and by
// level: BenchBestLimits.cpp), the preview that every hint
// shows (BenchPreview.cpp), what to buy next (BenchUpgrades.cpp), and the beaten marks beside
// the catalogue's load (BenchBeaten.cpp).

#include "bench/BenchBeaten.h"
#include "bench/BenchBest.h"
#include "bench/BenchBestLimits.h"
#include "bench/BenchData.h"
#include "bench/BenchPreview.h"
#include "bench/BenchUpgrades.h"
#include "catalogue/PageMap.h"
#include "picture/JpegLoader.h"
#include "search/Beaten.h"
#include "windows/Application.h"
#include "windows/MainUnit.h"
#include "windows/PageControl.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QSignalBlocker>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

using namespace outfitter;
using namespace outfitter::bench;
namespace fs = std::filesystem;

namespace {

using TClock = std::chrono::steady_clock;

// Processor time of this process so far, user and system, every thread. On a busy machine
// it tells what the work cost, where the wall clock tells mostly how long others ran.
double CpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval &t) { return static_cast<double>(t.tv_sec) * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Wall-clock and processor time of one measurement, in milliseconds.
struct TCost {
    double Wall = 1e30;
    double Cpu = 1e30;
    void Best(const TCost &other)
    {
        Wall = std::min(Wall, other.Wall);
        Cpu = std::min(Cpu, other.Cpu);
    }
};

// Every thumbnail read and decoded, or only read: start-up cannot go below the latter.
TCost Floor(const TDataSet &set, bool decode)
{
    fs::current_path(set.Dir);
    const auto start = TClock::now();
    const double cpu = CpuMs();
    for (const std::string &path : set.Thumbnails)
        if (decode)
            LoadJpegFile(path, {}, ThumbnailSize);
        else
            ReadPictureFile(path);
    return {MsSince(start), CpuMs() - cpu};
}

// ---------------------------------------------------------------- one start-up, in its own process

// Set once the first page's first paint has been handed out.
class TFirstPaint : public QObject {
public:
    bool Seen = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            Seen = true;
        return QObject::eventFilter(watched, event);
    }
};

double RecalculateUs(TMainForm &form, bool changeOne)
{
    constexpr int Runs = 20000;
    QLineEdit *attack = form.BaseEdit(0);
    double total = 0;
    for (int i = 0; i < Runs; ++i) {
        if (changeOne) {
            const QSignalBlocker quiet(attack);
            attack->setText(i % 2 ? QStringLiteral("1") : QStringLiteral("2"));
        }
        const auto start = TClock::now();
        form.Recalculate();
        total += MsSince(start);
    }
    return total * 1000.0 / Runs;
}

// A thumbnail's whole tooltip as the window builds it when the mouse rests: the hint, the
// preview of a click and its markup; the median over indexes spread across the catalogue.
double HintUs(const TMainForm &form)
{
    std::vector<double> us;
    for (std::int64_t i = 0; i < 2000; ++i) {
        const auto index = static_cast<int>(i * 7919 % form.ItemCount());
        const auto start = TClock::now();
        const QString tip = form.ThumbnailToolTip(index);
        us.push_back(MsSince(start) * 1000.0);
        if (tip.isEmpty())
            return -1; // every thumbnail has a hint
    }
    std::sort(us.begin(), us.end());
    return us[us.size() / 2];
}

int RunStartUp(int argc, char **argv, const char *dir, TClock::time_point processStart)
{
    fs::current_path(dir);
    TApplication app(argc, argv);
    const auto start = TClock::now();
    TMainForm form;
    const double construct = MsSince(start);
    TFirstPaint painted;
    if (QWidget *first = form.findChild<TPageControl *>(QStringLiteral("pctlGearlist"))->Page(0))
        first->installEventFilter(&painted);
    form.show();
    QElapsedTimer waited;
    waited.start();
    while (!painted.Seen && waited.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QCoreApplication::processEvents(); // the rest of that paint's round
    const double shown = MsSince(start) - construct;
    const TCost startUp{MsSince(processStart), CpuMs()};
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);

    for (std::size_t slot = 0; slot < SlotCount; ++slot)
        form.PutInSlot(static_cast<std::uint8_t>(slot), slot, QString());
    const double keystroke = RecalculateUs(form, true);
    const double unchanged = RecalculateUs(form, false);
    const double hint = form.ItemCount() > 0 ? HintUs(form) : 0;
    // The beaten marks once more, as the constructor computed them within the start-up above.
    const auto marksStart = TClock::now();
    const std::size_t marks = BeatenBy(form.Items(), &form.PageMap()).size();
    const double marksMs = MsSince(marksStart);
    std::printf("%.3f %.3f %.3f %.3f %ld %.3f %.3f %.3f %d %.3f\n", startUp.Wall, startUp.Cpu, construct, shown,
                usage.ru_maxrss, keystroke, unchanged, hint, painted.Seen && marks == form.Items().size() ? 1 : 0,
                marksMs);
    return 0;
}

// ---------------------------------------------------------------- the table

struct TFigures {
    TCost Floor, Reading, StartUp;
    double Construct = 1e30, Shown = 1e30, Keystroke = 1e30, Unchanged = 1e30, Hint = 1e30, Marks = 1e30;
    long RssKiB = 0;
};

bool MeasureStartUp(const QString &program, const TDataSet &set, int runs, TFigures &f)
{
    for (int run = 0; run < runs; ++run) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(program, {QStringLiteral("--startup"), QString::fromStdString(set.Dir.string())});
        if (!child.waitForFinished(-1) || child.exitCode() != 0)
            return false;
        TCost startUp;
        double construct, shown, keystroke, unchanged, hint, marks;
        long rss;
        int painted;
        if (std::sscanf(child.readAllStandardOutput().constData(), "%lf %lf %lf %lf %ld %lf %lf %lf %d %lf",
                        &startUp.Wall, &startUp.Cpu, &construct, &shown, &rss, &keystroke, &unchanged, &hint, &painted,
                        &marks) != 10 ||
            !painted)
            return false;
        f.StartUp.Best(startUp);
        f.Construct = std::min(f.Construct, construct);
        f.Shown = std::min(f.Shown, shown);
        f.Keystroke = std::min(f.Keystroke, keystroke);
        f.Unchanged = std::min(f.Unchanged, unchanged);
        f.Hint = std::min(f.Hint, hint);
        f.Marks = std::min(f.Marks, marks);
        f.RssKiB = std::max(f.RssKiB, rss);
    }
    return true;
}

QString WallAndCpu(const TCost &cost, const char *unit = " ms")
{
    return QStringLiteral("%1 / %2%3").arg(cost.Wall, 0, 'f', 0).arg(cost.Cpu, 0, 'f', 0).arg(QLatin1String(unit));
}

int RunTable(int argc, char **argv)
{
    int side = ThumbnailSize;
    int runs = 3;
    std::vector<int> sizes;
    const char *writeTo = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--write") && i + 1 < argc)
            writeTo = argv[++i];
        else if (!std::strcmp(argv[i], "--side") && i + 1 < argc)
            side = std::max(8, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--runs") && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (const int size = std::atoi(argv[i]); size >= 10 && std::to_string(size) == argv[i])
            sizes.push_back(size);
        else {
            // A data set too small for every slot's page, or a word taken for a size, would only
            // measure a start-up that fails.
            std::fprintf(stderr,
                         "usage: outfitter-bench [--runs N] [--side PIXELS] [--write FOLDER] [ARTIFACTS >= 10 ...]\n"
                         "       outfitter-bench --best | --best-ties | --best-cancel | --best-catalogue N | "
                         "--upgrades | --beaten | --preview\n");
            return 2;
        }
    }
    if (sizes.empty())
        sizes = {1000, 10000, 100000};

    QApplication app(argc, argv);
    const std::vector<std::string> pictures = DrawThumbnails(side);
    if (writeTo) {
        WriteDataSet(writeTo, sizes.front(), Categories(sizes.front()), pictures);
        return 0;
    }
    const QString program = QCoreApplication::applicationFilePath();
    const fs::path root = fs::temp_directory_path() / ("outfitter-bench-" + std::to_string(::getpid()));
    std::printf("Thumbnails %d x %d, best of %d runs. Start-up: from main() to the end of the first page's first "
                "paint. Times: wall clock / processor time.\n\n",
                side, side, runs);
    std::printf("| Artifacts | Floor | Reading alone | Start-up | Constructor + show | Extra over demo | Extra / "
                "floor | Peak RSS | Recalculate | Hint | Beaten marks / start-up |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    std::fflush(stdout);

    TFigures demo;
    bool failed = false;
    sizes.insert(sizes.begin(), 0); // the demo-sized baseline
    for (const int size : sizes) {
        const bool baseline = size == 0;
        const int artifacts = baseline ? 114 : size;
        const int categories = baseline ? 10 : Categories(artifacts);
        const TDataSet set = WriteDataSet(root / std::to_string(artifacts), artifacts, categories, pictures);
        TFigures f;
        for (int run = 0; run < runs; ++run) {
            f.Floor.Best(Floor(set, true));
            f.Reading.Best(Floor(set, false));
        }
        fs::current_path(root);
        if (!MeasureStartUp(program, set, runs, f)) {
            std::printf("start-up on %d artifacts failed\n", artifacts);
            failed = true;
            break;
        }
        if (baseline)
            demo = f;
        const TCost extra{f.StartUp.Wall - demo.StartUp.Wall, f.StartUp.Cpu - demo.StartUp.Cpu};
        const QString ratio =
            QStringLiteral("%1 / %2").arg(extra.Wall / f.Floor.Wall, 0, 'f', 2).arg(extra.Cpu / f.Floor.Cpu, 0, 'f', 2);
        std::printf("| %d in %d%s | %s | %s | %s | %.0f + %.0f ms | %s | %s | %.0f MiB | %.2f us | %.2f us | %.1f ms, "
                    "%.1f%% |\n",
                    artifacts, categories, baseline ? " (demo)" : "", qPrintable(WallAndCpu(f.Floor)),
                    qPrintable(WallAndCpu(f.Reading)), qPrintable(WallAndCpu(f.StartUp)), f.Construct, f.Shown,
                    baseline ? "-" : qPrintable(WallAndCpu(extra)), baseline ? "-" : qPrintable(ratio),
                    static_cast<double>(f.RssKiB) / 1024.0, f.Keystroke, f.Hint, f.Marks,
                    100.0 * f.Marks / f.StartUp.Wall);
        std::fflush(stdout);
        std::error_code ec;
        fs::remove_all(set.Dir, ec);
    }
    std::printf("\nRecalculate: nine artifacts worn, after a keystroke that changes one total (with nothing "
                "changed: %.2f us). Hint: a thumbnail's tooltip with the preview of a click, median. Beaten marks: "
                "what computing them (within start-up) costs, and its share of the start-up; goal 10%%.\n",
                demo.Unchanged);
    std::error_code ec;
    fs::current_path(fs::temp_directory_path(), ec);
    fs::remove_all(root, ec);
    if (failed)
        return 1;
    std::printf("\n");
    BenchBestOutfit();
    std::printf("\n");
    BenchBestLimits();
    std::printf("\n");
    BenchPreview();
    std::printf("\n");
    BenchUpgrades();
    std::printf("\n");
    BenchBeaten();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    const auto processStart = TClock::now();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 3 && !std::strcmp(argv[1], "--startup"))
        return RunStartUp(argc, argv, argv[2], processStart);
    if (argc == 6 && !std::strcmp(argv[1], "--adversarial"))
        return RunAdversarial(std::atoi(argv[2]), std::atoi(argv[3]) != 0, std::atoi(argv[4]), std::atoi(argv[5]) != 0);
    if (argc == 2 && !std::strcmp(argv[1], "--best")) {
        QCoreApplication app(argc, argv);
        BenchBestOutfit();
        return 0;
    }
    if (argc == 2 && !std::strcmp(argv[1], "--best-ties")) {
        BenchEqualScores();
        return 0;
    }
    if (argc == 2 && !std::strcmp(argv[1], "--best-limits")) {
        BenchBestLimits();
        return 0;
    }
    if (argc == 2 && !std::strcmp(argv[1], "--best-levels")) {
        BenchBestLevels();
        return 0;
    }
    if (argc == 2 && !std::strcmp(argv[1], "--best-cancel")) {
        BenchCancel();
        return 0;
    }
    if (argc == 3 && !std::strcmp(argv[1], "--best-catalogue")) {
        BenchCatalogue(std::atoi(argv[2]));
        return 0;
    }
    if (argc == 2 && !std::strcmp(argv[1], "--upgrades")) {
        BenchUpgrades();
        return 0;
    }
    if (argc == 2 && !std::strcmp(argv[1], "--beaten")) {
        BenchBeaten();
        return 0;
    }
    if (argc == 2 && !std::strcmp(argv[1], "--preview")) {
        BenchPreview();
        return 0;
    }
    return RunTable(argc, argv);
}
