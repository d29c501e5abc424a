#include "windows/FindBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>

#include <utility>

namespace outfitter {

TFindBar::TFindBar(QWidget *parent) : QFrame(parent), FQuery(new QLineEdit(this)), FCount(new QLabel(this))
{
    setObjectName(QStringLiteral("FindBar"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 2, 4, 2);
    layout->setSpacing(6);

    auto *caption = new QLabel(QStringLiteral("Найти:"), this);
    FQuery->setObjectName(QStringLiteral("edFind"));
    FQuery->setPlaceholderText(QStringLiteral("слово, ур<=5, удача>=2, цена<1000 …"));
    FQuery->setClearButtonEnabled(true);
    caption->setBuddy(FQuery);
    FCount->setObjectName(QStringLiteral("lbFindCount"));
    FCount->setMinimumWidth(190);

    const auto button = [this](const char *name, const QString &text, const QString &hint) {
        auto *b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setText(text);
        b->setToolTip(hint);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    QToolButton *previous = button("btFindPrevious", QStringLiteral("▲"), QStringLiteral("Предыдущий (Shift+F3)"));
    QToolButton *next = button("btFindNext", QStringLiteral("▼"), QStringLiteral("Следующий (Enter, F3)"));
    QToolButton *close = button("btFindClose", QStringLiteral("✕"), QStringLiteral("Закрыть (Esc)"));

    layout->addWidget(caption);
    layout->addWidget(FQuery, 1);
    layout->addWidget(FCount);
    layout->addWidget(previous);
    layout->addWidget(next);
    layout->addWidget(close);

    connect(FQuery, &QLineEdit::textChanged, this, &TFindBar::QueryEdited);
    connect(FQuery, &QLineEdit::returnPressed, this, &TFindBar::NextRequested);
    connect(previous, &QToolButton::clicked, this, &TFindBar::PreviousRequested);
    connect(next, &QToolButton::clicked, this, &TFindBar::NextRequested);
    connect(close, &QToolButton::clicked, this, &TFindBar::CloseRequested);
}

QString TFindBar::Query() const { return FQuery->text(); }

void TFindBar::SetCount(const QString &text) { FCount->setText(text); }

void TFindBar::FocusQuery()
{
    FQuery->setFocus(Qt::ShortcutFocusReason);
    FQuery->selectAll();
}

TFindShade::TFindShade(QWidget *page) : QWidget(page)
{
    setObjectName(QStringLiteral("FindShade"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(page->rect());
}

void TFindShade::SetShade(std::vector<QRect> dimmed, QRect marked)
{
    FDimmed = std::move(dimmed);
    FMarked = marked;
    update();
}

void TFindShade::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QColor veil = palette().color(QPalette::Window);
    veil.setAlpha(200);
    for (const QRect &r : FDimmed)
        painter.fillRect(r, veil);
    if (FMarked.isValid()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 3));
        painter.drawRect(FMarked.adjusted(-2, -2, 1, 1));
    }
}

} // namespace outfitter
