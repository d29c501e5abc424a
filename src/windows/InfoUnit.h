#pragma once
// Shows everything the catalogue holds about one artifact; changes nothing.

#include "catalogue/DataUnit.h"

#include <QDialog>

#include <memory>

class QLabel;
class QLineEdit;

namespace Ui {
class TInfoForm;
}

namespace outfitter {

class TInfoForm : public QDialog {
    Q_OBJECT

public:
    explicit TInfoForm(QWidget *owner);
    ~TInfoForm() override;

    // Fills every control, the picture last; a picture that can't be loaded throws
    // EPictureError, and the caller then doesn't show the dialog.
    void ShowArtifact(TArtifact a);

    // By resource index and stat index (the order of Cost and Bonus), not by place on the
    // form; nullptr outside 0..6.
    QLabel *ResourceLabel(int index) const;
    QLineEdit *BonusEdit(int index) const;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::unique_ptr<Ui::TInfoForm> FUi;
};

} // namespace outfitter
