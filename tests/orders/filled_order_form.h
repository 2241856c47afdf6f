#pragma once

// The order form with everything it requires filled in: delivery to the customer, carried from
// the car, no lifting, assembling.

#include "delivery_and_assembling_form.h"
#include "tvp_utils_widget.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>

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

// Every cost of the form counted besides: carried from the car, 3 km outside the city, lifted
// without a lift from the 4th floor, one of the second service.
inline void ChooseEveryCost(DeliveryAndAssemblingForm& form)
{
    tvp::Child<QComboBox>(&form, "deliveryFromCarToEntranceBox")->setCurrentIndex(1);
    tvp::Child<QDoubleSpinBox>(&form, "kilometersBox")->setValue(3);
    tvp::Child<QComboBox>(&form, "riseBox")->setCurrentIndex(1);
    tvp::Child<QComboBox>(&form, "elevatorTypeBox")->setCurrentIndex(1);
    tvp::Child<QSpinBox>(&form, "floorBox")->setValue(4);
    tvp::Child<QTableWidget>(&form, "assemblingServicesWidget")->item(1, 2)->setText(QStringLiteral("1"));
}

} // namespace order_fixture
