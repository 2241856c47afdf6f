#pragma once

#include <QColor>
#include <QDialog>

#include <memory>

class QPushButton;
class ValDir;

namespace Ui {
class DefRoomDialog;
}

// The room dialog: the room's size, the material or flat colour and the texture placement of the
// walls, the floor and the ceiling, and whether it opens by itself for every new project. It never
// touches the room: it reads and writes a "Room" folder as DefaultRoom::Save writes it.
class DefRoomDialog : public QDialog
{
    Q_OBJECT

public:
    DefRoomDialog(QWidget* parent, bool sizeEditable, ValDir* room);
    ~DefRoomDialog() override;

    // Size, materials, colours and texturing into the folder; the lamp keys stay as they are.
    void WriteToValDir(ValDir* room);
    // The setting "options/showDefRoomDialogAtCreatingNewProject", true when unset.
    static bool IsShownAtNewProject();
    // The wrap dialog over one surface's pair: [0] rotation in degrees, [1] scale.
    void EditTexturingParams(float params[2]);

    // A 16 × 16 swatch of the colour in a black outline, as the colour buttons show it.
    static QPixmap ColorSwatch(const QColor& color);

public slots:
    void accept() override;

private slots:
    void on_wallComboBox_activated(int index);
    void on_floorComboBox_activated(int index);
    void on_ceilingComboBox_activated(int index);
    void on_wallColorButton_clicked();
    void on_floorColorButton_clicked();
    void on_ceilingColorButton_clicked();
    void on_wallWrapButton_clicked();
    void on_floorWrapButton_clicked();
    void on_ceilingWrapButton_clicked();
    void on_showThisWindowAtCreatingNewProject_stateChanged(int state);

private:
    void PickColor(QColor& color, QPushButton* button);

    // What the folder held and the dialog showed of it: a value read back as it was shown is
    // written as it was read, not as the widgets round it (8 bits a channel, two decimals).
    struct ShownColor
    {
        bool read = false;
        float rgb[3] = { 0.0f, 0.0f, 0.0f };
        QColor shown;
    };
    bool m_boxRead = false;
    float m_readBox[6] = { 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f };
    double m_shownSides[3] = { 0.0, 0.0, 0.0 };
    ShownColor m_readWallColor;
    ShownColor m_readFloorColor;
    ShownColor m_readCeilingColor;

    QColor m_wallColor;
    QColor m_floorColor;
    QColor m_ceilingColor;
    float m_wallTexturingParams[2] = { 0.0f, 1.0f };
    float m_floorTexturingParams[2] = { 0.0f, 1.0f };
    float m_ceilingTexturingParams[2] = { 0.0f, 1.0f };
    std::unique_ptr<Ui::DefRoomDialog> ui;
};
