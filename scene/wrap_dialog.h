#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class WrapDialog;
}

// The texture placement of one room surface: scale and rotation angle. Its form is all it has;
// the room dialog fills it, runs it and reads it back.
class WrapDialog : public QDialog
{
    Q_OBJECT

public:
    explicit WrapDialog(QWidget* parent = nullptr);
    ~WrapDialog() override;

    Ui::WrapDialog* GetUi() const { return ui.get(); }

private:
    std::unique_ptr<Ui::WrapDialog> ui;
};
