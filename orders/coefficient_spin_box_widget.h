#pragma once

#include <QDoubleSpinBox>

// The spin box of the dealer's general price coefficient, taking what is typed by the rule of
// every dealer price (DealerData::IsPrice): "1,15", "1.15" and "1 000" alike. Any other text may be
// typed and stays as typed, for the window to name at OK, where Qt's box would drop the keys or put
// the last number back unsaid. Its form is the dealer data dialog's.
class CoefficientSpinBox : public QDoubleSpinBox
{
    Q_OBJECT

public:
    explicit CoefficientSpinBox(QWidget* parent = nullptr);

    // Whether the text shown is a coefficient (an empty box holds none); its value then.
    bool HoldsCoefficient(double* value = nullptr) const;
    // Shows no number: a coefficient that is not set.
    void ShowNotSet();

    QValidator::State validate(QString& input, int& pos) const override;
    double valueFromText(const QString& text) const override;
    QString textFromValue(double value) const override;
    void fixup(QString& input) const override;

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
