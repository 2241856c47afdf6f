#pragma once

// The order form with everything it requires filled in: delivery to the customer, carried from
// the car, no lifting, assembling.

#include "delivery_and_assembling_form.h"
#include "tvp_utils_widget.h"

#include <QComboBox>
#include <QLineEdit>

namespace order_fixture {

inline void FillRequired(DeliveryAndAssemblingForm& form)
{
    tvp::Child<QLineEdit>(&form, "orderNumberEdit")->setText(QStringLiteral("ЗК-4711"));
    tvp::Child<QComboBox>(&form, "designer")->setEditText(QStringLiteral("Анна"));
    tvp::Child<QLineEdit>(&form, "customerNameEdit")->setText(QStringLiteral("Иванов Пётр"));
    tvp::Child<QLineEdit>(&form, "customerMobileEdit")->setText(QStringLiteral("+7 900 111"));
    tvp::Child<QComboBox>(&form, "deliveryBox")->setCurrentIndex(1);
    tvp::Child<QComboBox>(&form, "city")->setEditText(QStringLiteral("Тверь"));
    tvp::Child<QLineEdit>(&form, "street")->setText(QStringLiteral("Садовая"));
    tvp::Child<QComboBox>(&form, "citySectorBox")->setCurrentIndex(1);
    tvp::Child<QComboBox>(&form, "deliveryFromCarToEntranceBox")->setCurrentIndex(2);
    tvp::Child<QComboBox>(&form, "riseBox")->setCurrentIndex(2);
    tvp::Child<QComboBox>(&form, "assemblingBox")->setCurrentIndex(1);
}

} // namespace order_fixture
