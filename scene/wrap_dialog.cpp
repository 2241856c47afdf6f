/*
 * Shows and returns a surface's texture rotation and scale through two spin boxes, converting
 * between the room's floats and the boxes' doubles.
 */
#include "wrap_dialog.h"

#include "tvp_utils_widget.h"

#include "ui_wrap_dialog.h"

WrapDialog::WrapDialog(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::WrapDialog>())
{
    ui->setupUi(this);
    tvp::MakeRoomForTitle(this);
}

WrapDialog::~WrapDialog() = default;

void WrapDialog::SetPlacement(float rotation, float scale)
{
    // doubleSpinBox_2 holds the rotation and doubleSpinBox holds the scale.
    ui->doubleSpinBox_2->setValue(double(rotation));
    ui->doubleSpinBox->setValue(double(scale));
}

float WrapDialog::GetRotation() const
{
    return float(ui->doubleSpinBox_2->value());
}

float WrapDialog::GetScale() const
{
    return float(ui->doubleSpinBox->value());
}
