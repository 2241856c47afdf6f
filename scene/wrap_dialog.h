#pragma once

#include "ui_wrap_dialog.h"

#include <QDialog>

// The texture placement of one room surface: scale and rotation angle. Its form is all it has;
// the room dialog fills it, runs it and reads it back.
class WrapDialog : public QDialog
{
    Q_OBJECT

public:
    explicit WrapDialog(QWidget* parent = nullptr);

    Ui_WrapDialog m_ui;
};
