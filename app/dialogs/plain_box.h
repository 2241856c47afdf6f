#pragma once

#include <QMessageBox>

namespace tvp {

// A modal box whose text shows as written: paths may hold anything, and a long one wraps. The
// button pressed.
QMessageBox::StandardButton PlainBox(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
    QMessageBox::StandardButtons buttons = QMessageBox::Ok,
    QMessageBox::StandardButton defaultButton = QMessageBox::Ok);

} // namespace tvp
