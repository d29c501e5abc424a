#include "windows/InfoUnit.h"

#include "outfit/Prices.h"
#include "picture/JpegImage.h"
#include "text/Cp1251.h"
#include "ui_InfoUnit.h"
#include "windows/Artwork.h"
#include "windows/FormLook.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <utility>

namespace outfitter {

constexpr int ClientWidth = 514;
constexpr int ClientHeight = 526;
constexpr int CaptionMargin = 3;

static void SetPixelSize(QWidget *widget, int pixels)
{
    QFont font = widget->font();
    font.setPixelSize(pixels);
    widget->setFont(font);
}

TInfoForm::TInfoForm(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      FUi(std::make_unique<Ui::TInfoForm>())
{
    FUi->setupUi(this);
    ShowArtwork(this);
    setFont(PixelFont(FormFontPixels));
    // Designer stores point sizes only; the layout's text heights are pixels.
    SetPixelSize(FUi->lbName, 16);
    SetPixelSize(FUi->Label1, 13);
    SetPixelSize(FUi->Label2, 13);
    for (QLabel *label : {FUi->lbName, FUi->Label1, FUi->Label2, FUi->Label3, FUi->Label4})
        label->adjustSize();
    // The captions of the right-hand column were laid out for a narrower font; one wider than
    // that moves them left rather than past the dialog's edge.
    for (QLabel *label : {FUi->Label3, FUi->Label4}) {
        const int overhang = label->geometry().right() + CaptionMargin - ClientWidth;
        if (overhang > 0)
            label->move(label->x() - overhang, label->y());
    }

    // The read-only number edits stand out from the white description and other-properties
    // fields in the same grey as the main window's.
    for (std::size_t i = 0; i < StatCount; ++i)
        PaintReadOnly(BonusEdit(i));
    PaintReadOnly(FUi->edDurability);
    PaintReadOnly(FUi->edLevel);

    setFixedSize(ClientWidth, ClientHeight);
    CentreWhenShown(this, owner);
    connect(FUi->btOK, &QPushButton::clicked, this, &QDialog::accept);
    FUi->btOK->setFocus();
}

TInfoForm::~TInfoForm() = default;

QLabel *TInfoForm::ResourceLabel(int index) const
{
    const std::array<QLabel *, ResourceCount> labels{FUi->lbGold,    FUi->lbWood,    FUi->lbOre, FUi->lbMercury,
                                                     FUi->lbSulphur, FUi->lbCrystal, FUi->lbGem};
    return index >= 0 && std::cmp_less(index, ResourceCount) ? labels[index] : nullptr;
}

QLineEdit *TInfoForm::BonusEdit(int index) const
{
    const std::array<QLineEdit *, StatCount> edits{FUi->edAttack, FUi->edDefense, FUi->edPower, FUi->edKnowledge,
                                                   FUi->edLuck,   FUi->edMorale,  FUi->edIni};
    return index >= 0 && std::cmp_less(index, StatCount) ? edits[index] : nullptr;
}

void TInfoForm::ShowArtifact(TArtifact a)
{
    FUi->lbName->setText(FromCp1251(a.Name));
    FUi->lbName->adjustSize();
    FUi->edDurability->setText(QString::number(a.Durability));
    FUi->edLevel->setText(QString::number(a.Level));
    FUi->mmDescr->setPlainText(FromCp1251Lines(a.Description) + QLatin1Char('\n'));
    FUi->edOther->setText(FromCp1251(a.Other));
    const TShownFigures figures = ShownFigures(a);
    for (std::size_t i = 0; i < ResourceCount; ++i)
        ResourceLabel(i)->setText(QString::number(figures.Resources[i]));
    FUi->lbRepair->setText(QString::number(figures.Repair));
    for (std::size_t j = 0; j < StatCount; ++j)
        BonusEdit(j)->setText(QString::number(a.Bonus[j]));
    FUi->lbOneCombat->setText(QString::number(figures.Combat));

    // Scaled smoothly to the pixels the screen gives the picture's place: more of them on a
    // screen with a device pixel ratio above 1.
    const qreal ratio = FUi->imgArt->devicePixelRatioF();
    const QSize side = (QSizeF(FUi->imgArt->size()) * ratio).toSize();
    const QImage picture = LoadJpegImage(a.ImagePath, std::min(side.width(), side.height()));
    QPixmap shown = QPixmap::fromImage(picture.scaled(side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    shown.setDevicePixelRatio(ratio);
    FUi->imgArt->setPixmap(shown);
}

void TInfoForm::keyPressEvent(QKeyEvent *event)
{
    // "ПОНЯЛ" is the only way out; Escape ends nothing.
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace outfitter
