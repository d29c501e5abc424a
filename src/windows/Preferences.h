#pragma once
// What the program remembers between runs: the zoom, "Сравнивать с надетым", the inputs of the
// best-outfit dialog and the folder of the last outfit file. Kept in an INI file in the user's
// settings folder (readable and editable by hand on every platform), written whole through a
// temporary file that replaces the old one. A file that is not a regular file of a sane size,
// or holds binary bytes, is ignored whole; a value its setting does not allow is ignored alone.
// The outfit itself is never remembered: every start begins with an undressed hero.

#include "formats/Zoom.h"

#include <QMap>
#include <QObject>
#include <QString>

class QWidget;

namespace outfitter {

class TMainForm;

struct TPreferences {
    int Zoom = DefaultZoom;
    bool CompareWorn = true;
    QString OutfitFolder;
    QMap<QString, QString> BestDialog; // a kept control's object name -> its value as text
};

// <settings folder>/outfitter/outfitter.ini.
QString PreferencesPath();
// The list of owned artifacts kept for the data set in dataFolder, beside the preferences:
// <settings folder>/outfitter/owned/<the folder's name>-<a hash of its canonical path>.json, so
// that each data set has a list of its own and a moved or renamed one starts a new list.
QString OwnedListPath(const QString &dataFolder);
TPreferences LoadPreferences(const QString &path);
// False when the file could not be written (a folder in its place, no rights): nothing is lost
// but the preferences themselves.
bool SavePreferences(const TPreferences &preferences, const QString &path);
// Removes the file; false when something other than a file stands there.
bool ForgetPreferences(const QString &path);

// The controls of the best-outfit dialog whose values are remembered: its weight boxes, its
// minimum edits and its switches, except the one that depends on the find bar's query. A new
// control is kept by adding its kind or name here.
bool KeptInBestDialog(const QWidget *control);

// The folder the outfit file dialogs open in: the one of the last outfit file saved or opened.
QString OutfitFolder(const QWidget *form);
void SetOutfitFolder(QWidget *form, const QString &folder);

// The main window's zoom as it runs (running) and as the player chose it, applied before the
// application starts: the platform's ratio and any QT_SCALE_FACTOR the user set multiply it.
void ApplyZoomFactor(int zoom);
// The largest zoom at which the main window fits on the primary screen, the application
// running at running %.
int FittingStartZoom(int wanted, int running);

// Keeps the main window's preferences for the program (the tests make their windows without
// one): applies the remembered ones, adds "Масштаб" to the "Комплект" menu with Ctrl+= and
// Ctrl+-, and writes every change at once.
class TPreferencesKeeper : public QObject {
public:
    TPreferencesKeeper(TMainForm *form, TPreferences preferences, QString path, int runningZoom);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ChooseZoom(int zoom);
    void Save();

    TMainForm *FForm;
    TPreferences FPreferences;
    QString FPath;
    int FRunningZoom;
};

} // namespace outfitter
