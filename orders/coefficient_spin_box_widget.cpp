#include "coefficient_spin_box_widget.h"

#include "dealer_data.h"
#include "tvp_utils.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

CoefficientSpinBox::CoefficientSpinBox(QWidget* parent)
    : QDoubleSpinBox(parent)
{
}

bool CoefficientSpinBox::HoldsCoefficient(double* value) const
{
    const QString text = lineEdit()->text();
    return !text.trimmed().isEmpty() && DealerData::IsPrice(DealerData::PriceKind::Coefficient, text, value);
}

void CoefficientSpinBox::ShowNotSet()
{
    clear();
}

QValidator::State CoefficientSpinBox::validate(QString& input, int& /*pos*/) const
{
    // Anything may stand in the box while it is typed; OK asks for a coefficient.
    return !input.trimmed().isEmpty() && DealerData::IsPrice(DealerData::PriceKind::Coefficient, input)
        ? QValidator::Acceptable
        : QValidator::Intermediate;
}

double CoefficientSpinBox::valueFromText(const QString& text) const
{
    double coef = 0;
    return DealerData::IsPrice(DealerData::PriceKind::Coefficient, text, &coef) ? coef : value();
}

QString CoefficientSpinBox::textFromValue(double value) const
{
    // Every decimal the box keeps, none it does not: reading the text back gives the same value.
    QString text = tvp::NumberToShownText(value, decimals());
    if (text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char(',')) || text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}

void CoefficientSpinBox::fixup(QString& /*input*/) const
{
    // Nothing is put in the place of what was typed.
}

void CoefficientSpinBox::focusOutEvent(QFocusEvent* event)
{
    if (HoldsCoefficient()) {
        QDoubleSpinBox::focusOutEvent(event);
        return;
    }
    // Qt's box would put the last number back: what is no coefficient stays for OK to name.
    QCoreApplication::sendEvent(lineEdit(), event);
    QWidget::focusOutEvent(event);
}

void CoefficientSpinBox::hideEvent(QHideEvent* event)
{
    // Another page of the window shown, and this one again: the same.
    if (HoldsCoefficient())
        QDoubleSpinBox::hideEvent(event);
    else
        QWidget::hideEvent(event);
}

void CoefficientSpinBox::showEvent(QShowEvent* event)
{
    if (HoldsCoefficient())
        QDoubleSpinBox::showEvent(event);
    else
        QWidget::showEvent(event);
}

void CoefficientSpinBox::keyPressEvent(QKeyEvent* event)
{
    // Enter goes to the window's OK, which names what is no coefficient.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !HoldsCoefficient()) {
        event->ignore();
        return;
    }
    QDoubleSpinBox::keyPressEvent(event);
}
