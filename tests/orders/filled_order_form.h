#pragma once

// The order form with everything it requires filled in: delivery to the customer, carried from
// the car, no lifting, assembling.

#include "delivery_and_assembling_form.h"
#include "ui_delivery_and_assembling_form.h"

namespace order_fixture {

inline void FillRequired(DeliveryAndAssemblingForm& form)
{
    Ui::DeliveryAndAssemblingForm* ui = form.GetUi();
    ui->orderNumberEdit->setText(QStringLiteral("ЗК-4711"));
    ui->designer->setEditText(QStringLiteral("Анна"));
    ui->customerNameEdit->setText(QStringLiteral("Иванов Пётр"));
    ui->customerMobileEdit->setText(QStringLiteral("+7 900 111"));
    ui->deliveryBox->setCurrentIndex(1);
    ui->city->setEditText(QStringLiteral("Тверь"));
    ui->street->setText(QStringLiteral("Садовая"));
    ui->citySectorBox->setCurrentIndex(1);
    ui->deliveryFromCarToEntranceBox->setCurrentIndex(2);
    ui->riseBox->setCurrentIndex(2);
    ui->assemblingBox->setCurrentIndex(1);
}

} // namespace order_fixture
