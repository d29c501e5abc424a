#include "windows/FormLook.h"

#include "windows/NativeWindow.h"

#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace outfitter {
namespace {

class TEntryHeight : public QStyledItemDelegate {
public:
    TEntryHeight(int height, QObject *parent) : QStyledItemDelegate(parent), FHeight(height) {}

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), FHeight};
    }

private:
    int FHeight;
};

// The frame's widths on each side of the window, or none while the window system has drawn
// no frame yet.
QMargins FrameMargins(const QWidget *window)
{
    if (const std::optional<QMargins> margins = native::FrameMargins(window))
        return *margins;
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

class TCentring : public QObject {
public:
    TCentring(QWidget *window, QWidget *owner) : QObject(window), FWindow(window), FOwner(owner)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == FWindow && event->type() == QEvent::Show) {
            // A dialog's own placement runs after this and keeps away from a window already moved.
            FWindow->removeEventFilter(this);
            native::TitleBarButtons(FWindow);
            QMargins guess = FrameMargins(FWindow);
            if (guess.isNull() && FOwner)
                guess = FrameMargins(FOwner->window());
            Place(guess);
            if (QWindow *handle = FWindow->windowHandle())
                handle->installEventFilter(this);
            else
                deleteLater();
        } else if (event->type() == QEvent::Expose && watched == FWindow->windowHandle() &&
                   FWindow->windowHandle()->isExposed()) {
            watched->removeEventFilter(this);
            connect(&FPoll, &QTimer::timeout, this, &TCentring::PlaceOnceFramed);
            FPoll.start(PollInterval);
        }
        return false;
    }

private:
    static constexpr int PollInterval = 20; // milliseconds
    static constexpr int PollLimit = 50;    // a window manager that takes longer keeps the guess

    // The frame may come a moment after the window is first exposed, and until then its
    // margins read as none or as nonsense.
    void PlaceOnceFramed()
    {
        const QMargins margins = FrameMargins(FWindow);
        const bool framed = margins.left() >= 0 && margins.top() >= 0 && margins.right() >= 0 &&
                            margins.bottom() >= 0 && !margins.isNull();
        if (framed)
            Place(margins);
        if (framed || ++FPolls >= PollLimit) {
            FPoll.stop();
            deleteLater();
        }
    }

    void Place(QMargins margins)
    {
        QRect area;
        if (FOwner)
            area = FOwner->window()->geometry().marginsAdded(FrameMargins(FOwner->window()));
        else if (const QScreen *screen = FWindow->screen())
            area = screen->availableGeometry();
        else
            return;
        const QPoint frame = CentredOrigin(FWindow->size().grownBy(margins), area);
        FWindow->setGeometry(QRect(frame + QPoint(margins.left(), margins.top()), FWindow->size()));
    }

    QWidget *FWindow;
    QPointer<QWidget> FOwner;
    QTimer FPoll;
    int FPolls = 0;
};

} // namespace

QFont PixelFont(int pixels, QFontDatabase::SystemFont kind)
{
    QFont font = QFontDatabase::systemFont(kind);
    font.setPixelSize(pixels);
    // Where the system's dialog font stands for a font that is missing (a Wine prefix without
    // Tahoma), the system falls back to a serif font whose taller lines cut the two-line
    // captions: the sans fonts of the other systems come next instead.
    if (kind == QFontDatabase::GeneralFont) {
        font.setStyleHint(QFont::SansSerif);
        font.setFamilies({font.family(), QStringLiteral("Tahoma"), QStringLiteral("Segoe UI"), QStringLiteral("Arial"),
                          QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
    }
    return font;
}

void PaintReadOnly(QWidget *field)
{
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, ReadOnlyGrey);
    field->setPalette(palette);
}

void SetEntryHeight(QComboBox *list, int height) { list->setItemDelegate(new TEntryHeight(height, list)); }

void ShowEmptyCaption(QWidget *window) { native::EmptyCaption(window); }

QPoint CentredOrigin(QSize frame, const QRect &area)
{
    return {area.x() + (area.width() - frame.width()) / 2, area.y() + (area.height() - frame.height()) / 2};
}

void CentreWhenShown(QWidget *window, QWidget *owner) { new TCentring(window, owner); }

} // namespace outfitter
