#pragma once
// Asks which ring slot receives a ring: exec() gives UpperRing or LowerRing, nothing else.

#include <QDialog>

#include <memory>

namespace Ui {
class TRingForm;
}

namespace outfitter {

class TRingForm : public QDialog {
    Q_OBJECT

public:
    static constexpr int UpperRing = 1; // "Верхнее кольцо", slot code 0
    static constexpr int LowerRing = 2; // "Нижнее кольцо", slot code 1, and every other end

    explicit TRingForm(QWidget *owner);
    ~TRingForm() override;

    int exec() override;
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::unique_ptr<Ui::TRingForm> FUi;
};

} // namespace outfitter
