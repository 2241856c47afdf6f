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
