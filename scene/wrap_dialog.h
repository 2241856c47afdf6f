#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class WrapDialog;
}

// The texture placement of one room surface: scale and rotation angle. The room dialog fills it,
// runs it and reads it back.
class WrapDialog : public QDialog
{
    Q_OBJECT

public:
    explicit WrapDialog(QWidget* parent = nullptr);
    ~WrapDialog() override;

    // The rotation in degrees and the scale, as the room keeps a surface's pair.
    void SetPlacement(float rotation, float scale);
    float GetRotation() const;
    float GetScale() const;

private:
    std::unique_ptr<Ui::WrapDialog> ui;
};
