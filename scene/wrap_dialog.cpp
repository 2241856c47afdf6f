#include "wrap_dialog.h"

WrapDialog::WrapDialog(QWidget* parent)
    : QDialog(parent)
{
    m_ui.setupUi(this);
}
