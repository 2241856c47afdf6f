/*
 * Fills the room dialog from a room folder and writes the edited values back into one. The
 * folder's six box floats and each colour's three floats are kept next to what the widgets showed
 * of them. WriteToValDir compares the widgets with those shown values, so a value the user left
 * alone is written back exactly as it was read rather than as the widget rounded it. Each
 * surface's combo box holds a material name as item data, or an empty string for flat shading, and
 * that choice enables or disables the surface's colour button. Texture placement lives in member
 * pairs edited through WrapDialog, while the show-at-new-project setting is written the moment its
 * box changes.
 */
#include "def_room_dialog.h"

#include "ui_def_room_dialog.h"

#include "def_room.h"
#include "def_room_folder.h"
#include "material.h"
#include "options_settings.h"
#include "valdir.h"
#include "wrap_dialog.h"

#include <QColorDialog>
#include <QPainter>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>
#include <memory>

// Outside any namespace, as the resource macro requires; registering twice is harmless.
static void InitRoomDialogResources()
{
    Q_INIT_RESOURCE(scene);
}

using namespace room_folder;

namespace {

// The float nearest 1/255, as the room has always stored its colours.
constexpr float ByteToComponent = 0.003921569f;

// Each channel is the integer part of 255 × component: truncated, not rounded.
int ComponentToByte(float component)
{
    // int() of a NaN or an infinity is undefined behaviour, so these become 0 before the cast.
    if (!std::isfinite(component))
        return 0;
    // 0.5 gives 127.5 and so 127; 1.2 gives 306, clamped to 255; a negative component clamps to 0.
    return std::clamp(int(255.0f * component), 0, 255);
}

// On success the floats and their 8-bit colour are stored in read; on failure read.read is false
// and read.shown is returned unchanged, which for a fresh ShownColor is a default QColor.
template <class Read>
QColor ReadColor(const ValDir* dir, const QString& key, Read& read)
{
    read.read = ReadFloats(dir, key, read.rgb, 3);
    if (read.read)
        read.shown = QColor(ComponentToByte(read.rgb[0]), ComponentToByte(read.rgb[1]), ComponentToByte(read.rgb[2]), 255);
    return read.shown;
}

template <class Read>
void WriteColor(ValDir* dir, const QString& key, const QColor& color, const Read& read)
{
    // The colour as shown is the colour as read: 0.933333 is no 238/255.
    if (read.read && color == read.shown) {
        WriteFloats(dir, key, read.rgb, 3);
        return;
    }
    // A picked or never-read colour is written as byte × ByteToComponent, so 238 becomes about
    // 0.933333.
    const float rgb[3] = { float(color.red()) * ByteToComponent, float(color.green()) * ByteToComponent,
        float(color.blue()) * ByteToComponent };
    WriteFloats(dir, key, rgb, 3);
}

// params keep their previous values, the {0, 1} defaults for a fresh dialog, when the key is
// absent, the wrong size or not finite.
void ReadTexturing(const ValDir* dir, const QString& key, float params[2])
{
    float read[2];
    if (ReadFloats(dir, key, read, 2) && std::isfinite(read[0]) && std::isfinite(read[1])) {
        params[0] = read[0];
        params[1] = read[1];
    }
}

} // namespace

DefRoomDialog::DefRoomDialog(QWidget* parent, bool sizeEditable, ValDir* room)
    : QDialog(parent)
    , ui(std::make_unique<Ui::DefRoomDialog>())
{
    InitRoomDialogResources();
    // sizeEditable only enables or disables the size group; the spin boxes are filled either way.
    ui->setupUi(this);
    ui->roomSizeGroupBox->setEnabled(sizeEditable);
    // No smaller room than the room itself takes.
    for (QDoubleSpinBox* side : { ui->widthSpinBox, ui->lengthSpinBox, ui->heightSpinBox })
        side->setMinimum(double(DefaultRoom::MinSide));

    QString wallMaterial, floorMaterial, ceilingMaterial;
    if (room) {
        // m_readBox holds min x, y, z and then max x, y, z, so a box {-2, -3, 0, 2, 3, 2.5} shows
        // sides of 4, 6 and 2.5.
        m_boxRead = ReadFloats(room, BoxKey, m_readBox, 6);
        if (m_boxRead) {
            ui->widthSpinBox->setValue(double(m_readBox[3] - m_readBox[0]));
            ui->lengthSpinBox->setValue(double(m_readBox[4] - m_readBox[1]));
            ui->heightSpinBox->setValue(double(m_readBox[5] - m_readBox[2]));
            // The values are taken back from the spin boxes after setValue has rounded and clamped
            // them, so the comparison in WriteToValDir matches exactly when the user has not
            // touched a side.
            m_shownSides[0] = ui->widthSpinBox->value();
            m_shownSides[1] = ui->lengthSpinBox->value();
            m_shownSides[2] = ui->heightSpinBox->value();
        }
        // An absent key gives an empty name, which selects the flat item added below.
        wallMaterial = room->GetUnicodeString(WallMaterialKey, QString());
        floorMaterial = room->GetUnicodeString(FloorMaterialKey, QString());
        ceilingMaterial = room->GetUnicodeString(CeilingMaterialKey, QString());
        ReadTexturing(room, FloorTexturingKey, m_floorTexturingParams);
        ReadTexturing(room, WallTexturingKey, m_wallTexturingParams);
        ReadTexturing(room, CeilingTexturingKey, m_ceilingTexturingParams);
    }

    // Index 0 of each box is flat shading, with empty item data; it stays current unless the
    // folder names a listed material.
    const QString flat = tr("<Flat shading>");
    for (QComboBox* box : { ui->wallComboBox, ui->floorComboBox, ui->ceilingComboBox })
        box->addItem(flat, QString());

    struct Surface
    {
        const char* prefix;
        QComboBox* box;
        // current refers to the local name strings above, so the table is valid only inside the
        // constructor.
        const QString& current;
        void (DefRoomDialog::*activated)(int);
    };
    const Surface surfaces[] = {
        { "w_", ui->wallComboBox, wallMaterial, &DefRoomDialog::on_wallComboBox_activated },
        { "f_", ui->floorComboBox, floorMaterial, &DefRoomDialog::on_floorComboBox_activated },
        { "c_", ui->ceilingComboBox, ceilingMaterial, &DefRoomDialog::on_ceilingComboBox_activated },
    };
    const QStringList names = Material::GetNames();
    for (const QString& name : names) {
        const Surface* surface = nullptr;
        // The prefixes differ in their first letter, so at most one surface matches; a name
        // matching none, or missing from g_materials, is not listed.
        for (const Surface& s : surfaces) {
            if (name.startsWith(QLatin1String(s.prefix)))
                surface = &s;
        }
        const Material* material = g_materials.value(name);
        if (!surface || !material)
            continue;
        const QString text = tr(material->GetDisplayName().toUtf8().constData());
        surface->box->addItem(QIcon(material->GetPreviewPixmap()), text, name);
        if (name == surface->current) {
            const int index = surface->box->count() - 1;
            // setCurrentIndex does not emit activated, which Qt raises only for user choices, so
            // the handler is called directly to disable the colour button for a material.
            surface->box->setCurrentIndex(index);
            (this->*surface->activated)(index);
        }
    }

    if (room) {
        // Colours are read after the boxes are filled; without a room the colours stay default and
        // the buttons still get swatches.
        m_wallColor = ReadColor(room, WallColorKey, m_readWallColor);
        m_floorColor = ReadColor(room, FloorColorKey, m_readFloorColor);
        m_ceilingColor = ReadColor(room, CeilingColorKey, m_readCeilingColor);
    }
    ui->wallColorButton->setIcon(ColorSwatch(m_wallColor));
    ui->floorColorButton->setIcon(ColorSwatch(m_floorColor));
    ui->ceilingColorButton->setIcon(ColorSwatch(m_ceilingColor));

    // Only what the user changes is written at once.
    const QSignalBlocker blocker(ui->showThisWindowAtCreatingNewProject);
    ui->showThisWindowAtCreatingNewProject->setChecked(IsShownAtNewProject());
}

DefRoomDialog::~DefRoomDialog() = default;

QPixmap DefRoomDialog::ColorSwatch(const QColor& color)
{
    // With a one-pixel pen, drawRect(0, 0, 15, 15) covers the outermost pixels of the 16 × 16
    // pixmap.
    QPixmap pixmap(16, 16);
    pixmap.fill(color);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, 15, 15);
    return pixmap;
}

void DefRoomDialog::accept()
{
    // Nothing is written here; the folder changes only through WriteToValDir.
    QDialog::accept();
}

bool DefRoomDialog::IsShownAtNewProject()
{
    return tvp::GetShowDefRoomDialogSetting();
}

void DefRoomDialog::on_wallComboBox_activated(int index)
{
    // The colour button is usable only while the flat item, whose data is empty, is selected.
    ui->wallColorButton->setEnabled(ui->wallComboBox->itemData(index).toString().isEmpty());
}

void DefRoomDialog::on_floorComboBox_activated(int index)
{
    ui->floorColorButton->setEnabled(ui->floorComboBox->itemData(index).toString().isEmpty());
}

void DefRoomDialog::on_ceilingComboBox_activated(int index)
{
    ui->ceilingColorButton->setEnabled(ui->ceilingComboBox->itemData(index).toString().isEmpty());
}

void DefRoomDialog::PickColor(QColor& color, QPushButton* button)
{
    // getColor returns an invalid colour when the user cancels, which leaves the colour and its
    // swatch unchanged.
    const QColor picked = QColorDialog::getColor(color, this);
    if (!picked.isValid())
        return;
    color = picked;
    button->setIcon(ColorSwatch(color));
}

void DefRoomDialog::on_wallColorButton_clicked()
{
    PickColor(m_wallColor, ui->wallColorButton);
}

void DefRoomDialog::on_floorColorButton_clicked()
{
    PickColor(m_floorColor, ui->floorColorButton);
}

void DefRoomDialog::on_ceilingColorButton_clicked()
{
    PickColor(m_ceilingColor, ui->ceilingColorButton);
}

void DefRoomDialog::on_wallWrapButton_clicked()
{
    EditTexturingParams(m_wallTexturingParams);
}

void DefRoomDialog::on_floorWrapButton_clicked()
{
    EditTexturingParams(m_floorTexturingParams);
}

void DefRoomDialog::on_ceilingWrapButton_clicked()
{
    EditTexturingParams(m_ceilingTexturingParams);
}

void DefRoomDialog::on_showThisWindowAtCreatingNewProject_stateChanged(int state)
{
    // At once, so that the choice holds when the dialog is then cancelled.
    tvp::SetShowDefRoomDialogSetting(state != Qt::Unchecked);
}

void DefRoomDialog::EditTexturingParams(float params[2])
{
    auto dialog = std::make_unique<WrapDialog>(this);
    // Each getter is read back before exec, so a value is compared with what the wrap dialog
    // itself shows, after its own rounding.
    dialog->SetPlacement(params[0], params[1]);
    // A value left as shown stays as it was, not as the spin box rounds it.
    const float shownRotation = dialog->GetRotation();
    const float shownScale = dialog->GetScale();
    // A cancelled wrap dialog leaves both params untouched.
    if (dialog->exec() != QDialog::Accepted)
        return;
    if (dialog->GetRotation() != shownRotation)
        params[0] = dialog->GetRotation();
    if (dialog->GetScale() != shownScale)
        params[1] = dialog->GetScale();
}

void DefRoomDialog::WriteToValDir(ValDir* room)
{
    if (!room)
        return;
    const QDoubleSpinBox* sides[3] = { ui->widthSpinBox, ui->lengthSpinBox, ui->heightSpinBox };
    // same stays true only when a box was read and all three sides are kept; the read six floats,
    // min corner included, are then written verbatim.
    bool same = m_boxRead;
    float box[6] = { 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f };
    for (int i = 0; i < 3; ++i) {
        // A side left as shown keeps the length it had, not the two decimals it showed.
        const bool kept = m_boxRead && sides[i]->value() == m_shownSides[i];
        // If any side changed, the box is rebuilt from a zero min corner: a read {-2, -3, 0, 2, 3,
        // 2.5} with width set to 5 is written as {0, 0, 0, 5, 6, 2.5}.
        box[3 + i] = kept ? m_readBox[3 + i] - m_readBox[i] : float(sides[i]->value());
        same = same && kept;
    }
    WriteFloats(room, BoxKey, same ? m_readBox : box, 6);
    // The flat item writes an empty name, which the room's Load reads as flat shading.
    room->SetUnicodeString(WallMaterialKey, ui->wallComboBox->currentData().toString());
    room->SetUnicodeString(FloorMaterialKey, ui->floorComboBox->currentData().toString());
    room->SetUnicodeString(CeilingMaterialKey, ui->ceilingComboBox->currentData().toString());
    WriteColor(room, WallColorKey, m_wallColor, m_readWallColor);
    WriteColor(room, FloorColorKey, m_floorColor, m_readFloorColor);
    WriteColor(room, CeilingColorKey, m_ceilingColor, m_readCeilingColor);
    // The pairs are always written; unless they were edited they still hold the floats that were
    // read or the {0, 1} defaults.
    WriteFloats(room, FloorTexturingKey, m_floorTexturingParams, 2);
    WriteFloats(room, WallTexturingKey, m_wallTexturingParams, 2);
    WriteFloats(room, CeilingTexturingKey, m_ceilingTexturingParams, 2);
}
