#include "wrap_dialog.h"

#include "tvp_utils_widget.h"

WrapDialog::WrapDialog(QWidget* parent)
    : QDialog(parent)
{
    m_ui.setupUi(this);
    tvp::MakeRoomForTitle(this);
}
