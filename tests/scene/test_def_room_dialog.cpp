/*
 * Tests the room dialog against folders written by a real DefaultRoom. Before each test, init
 * builds a catalogue case, gives the lamp's shade a material, and registers six room materials
 * whose names carry surface prefixes. Each test then saves a room into a ValDir, opens
 * DefRoomDialog on it, and drives it with keys and clicks. It ends by checking what WriteToValDir
 * writes back, what the room loads from it, or the stored show-at-new-project setting. Modal
 * dialogs are answered through OnModal, which must be called before the click or exec that opens
 * them. Settings are cleared before each test because the dialog's check box persists across
 * tests.
 */
#include "log_capture.h"
#include "scene_fixture.h"

#include "def_room.h"
#include "def_room_dialog.h"
#include "material.h"
#include "module_instance.h"
#include "scene_manager.h"
#include "tvp_utils_widget.h"
#include "valdir.h"
#include "wrap_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QtEndian>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using tvp::Child;

using namespace scene_fixture;

namespace {

// The settings key that holds the dialog's check box; tests read, remove and set it directly to
// see IsShownAtNewProject and the box's initial state follow it.
const char ShowKey[] = "options/showDefRoomDialogAtCreatingNewProject";

// Runs the action on the next modal dialog of the given type once it is shown, then makes sure
// that no dialog is left open, so that a failing check cannot hang the test.
template <typename Dialog> void OnModal(std::function<void(Dialog*)> action)
{
    // A zero timer only fires once an event loop runs, which here is the nested loop of exec() or
    // of the click that opens the dialog. The action is captured by value because this lambda
    // outlives the call.
    QTimer::singleShot(0, [action]() {
        Dialog* dialog = nullptr;
        // qWaitFor processes events while it polls. It stops when the active modal widget has the
        // wanted type or its timeout runs out; in that case nothing is done.
        const bool shown = QTest::qWaitFor([&dialog]() {
            dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            return dialog != nullptr;
        });
        if (!shown || !dialog)
            return;
        action(dialog);
        // If the action failed a check before closing the dialog, rejecting it ends the nested
        // exec so the test can go on and report.
        if (dialog->isVisible())
            dialog->reject();
    });
}

void Click(QDialogButtonBox* box, QDialogButtonBox::StandardButton which)
{
    // Clicks the box's standard button with the mouse, so the dialog reacts as it would to the
    // user.
    QTest::mouseClick(box->button(which), Qt::LeftButton);
}

// Replaces a spin box's text by typing, as the user does, and leaves the field.
void Type(QAbstractSpinBox* spin, const QString& text)
{
    // Focus first, so that the Tab at the end really leaves the field and the spin box settles the
    // typed text the way it does for a user.
    spin->setFocus();
    QLineEdit* edit = spin->findChild<QLineEdit*>();
    // Select-all then Backspace clears the field, so the typed characters replace the old value
    // instead of being inserted among its digits.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
    // Leaving the field commits or refuses the text. For example, "0.3" in a field whose minimum
    // is 0.5 is not taken.
    QTest::keyClick(spin, Qt::Key_Tab);
}

// Splits a binary value into consecutive little-endian 32-bit floats. For example, 12 bytes give
// three floats, and a tail shorter than 4 bytes is dropped.
QVector<float> Floats(const ValDir* dir, const QString& key)
{
    const QByteArray bytes = dir->GetBinary(key);
    QVector<float> values;
    for (int i = 0; i + 4 <= bytes.size(); i += 4)
        values << qFromLittleEndian<float>(bytes.constData() + i);
    return values;
}

// The names the combo box shows, in item order.
QStringList Texts(const QComboBox* box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// The data of each item, which the tests expect to be the registry name and empty for the
// flat-shading item.
QStringList Data(const QComboBox* box)
{
    QStringList data;
    for (int i = 0; i < box->count(); ++i)
        data << box->itemData(i).toString();
    return data;
}

// Renders the button's icon at 16×16 and reads one pixel. The tests read the swatch's colour at
// the centre (8,8) and its dark frame at the edges.
QRgb SwatchPixel(const QPushButton* button, int x, int y)
{
    return button->icon().pixmap(16, 16).toImage().pixel(x, y);
}

} // namespace

// The room dialog over the real room's folder: what it shows, which materials each surface
// offers, the colour and wrap dialogs, its setting, and the room it gives back.
class TestDefRoomDialog : public QObject
{
    Q_OBJECT

public:
    // Runs before QTEST_MAIN creates the application. Test mode makes QStandardPaths give
    // test-only locations, and the organisation and application names select the settings the
    // tests clear.
    static void initMain()
    {
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName(QStringLiteral("Tovel"));
        QCoreApplication::setApplicationName(QStringLiteral("TovelFurnitureDesigner"));
    }

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void forms();
    void defaultRoomOpensTruncated();
    void surfacesOfferTheirPrefixes();
    void aMaterialDisablesItsColourButton();
    void colourAndWrapDialogs();
    void cancelStillWritesTheCheckBox();
    void okMovesTheLampToTheNewCeiling();
    void okWithoutChangeKeepsEveryValue();

private:
    // The catalogue and scene of one test, built in init and reset in cleanup.
    CatalogueCase m_case;
    // Room materials beside the scene catalogue's own; they outlive the registry entries.
    std::unique_ptr<ValDir> m_roomMaterials;
};

void TestDefRoomDialog::initTestCase()
{
    // The C locale fixes the decimal point, so typed texts such as "2.5" parse as written.
    QLocale::setDefault(QLocale::c());
    QVERIFY(m_case.EnterFolder());
}

void TestDefRoomDialog::init()
{
    // Earlier tests write false to the show setting; clearing it first lets every test start with
    // the check box at its default.
    QSettings().clear();
    m_case.Build();
    // The lamp module path is set as 8-bit text, the form the catalogue stores it in.
    g_lampModule = Cp1251(LampPath);
    SetText(
        m_case.Catalogue()->CatalogueConfig(LampPath, QStringLiteral("Основная"))->FindDir(QStringLiteral("MatGroups")),
        QStringLiteral("Плафон"), QStringLiteral("Стекло"));

    // Registry names, and the 8-bit "name" each shows.
    m_roomMaterials = std::make_unique<ValDir>(nullptr, QStringLiteral("materials"));
    // Names with "w_", "f_" and "c_" are meant for walls, floor and ceiling. "W_" and "fw_" are in
    // the table so that a test can check no combo box offers them. Each entry's red diffuse value
    // differs from the others.
    const struct
    {
        const char* name;
        const char* shown;
        float red;
    } materials[] = {
        { "w_Обои.tvm", "Обои", 0.9f },
        { "w_Кирпич.tvm", "Кирпич", 0.6f },
        { "f_Паркет.tvm", "Паркет", 0.5f },
        { "c_Побелка.tvm", "Побелка", 1.0f },
        { "W_Заглавная.tvm", "Заглавная", 0.2f },
        { "fw_Смесь.tvm", "Смесь", 0.3f },
    };
    for (const auto& m : materials) {
        ValDir* entry = new ValDir(m_roomMaterials.get(), QString::fromUtf8(m.name));
        SetText(entry, QStringLiteral("name"), QString::fromUtf8(m.shown));
        // Each entry gets all four colour folders; only the diffuse one is given a value.
        for (const char* colour : { "emissiveColor", "ambientColor", "specularColor" })
            entry->NewDir(QLatin1String(colour));
        entry->NewDir(QStringLiteral("diffuseColor"))->SetFloat(QStringLiteral("r"), m.red);
    }
    // Registering the finished entries is what lets Material::Find and the dialog's combo boxes
    // see them.
    Material::LoadAll(m_roomMaterials.get());
}

void TestDefRoomDialog::cleanup()
{
    m_case.Reset();
    m_roomMaterials.reset();
}

void TestDefRoomDialog::cleanupTestCase()
{
    // Leaves no setting behind after the last test.
    QSettings().clear();
}

void TestDefRoomDialog::forms()
{
    DefaultRoom room(&m_case.Scene());
    ValDir folder(nullptr, QStringLiteral("/"));
    room.Save(&folder);
    // False locks the room's size; the group box check below shows it.
    DefRoomDialog dialog(nullptr, false, &folder);
    QCOMPARE(dialog.objectName(), QStringLiteral("DefRoomDialog"));
    QCOMPARE(dialog.size(), QSize(242, 303));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Параметры комнаты"));
    QVERIFY(!dialog.windowIcon().isNull());
    // The main window passes true; false locks the size.
    QVERIFY(!Child<QGroupBox>(&dialog, "roomSizeGroupBox")->isEnabled());
    for (QDoubleSpinBox* spin : { Child<QDoubleSpinBox>(&dialog, "widthSpinBox"),
             Child<QDoubleSpinBox>(&dialog, "lengthSpinBox"), Child<QDoubleSpinBox>(&dialog, "heightSpinBox") }) {
        QCOMPARE(spin->minimum(), 0.5);
        QCOMPARE(spin->suffix(), QStringLiteral(" м"));
    }
    for (QPushButton* button :
        { Child<QPushButton>(&dialog, "wallColorButton"), Child<QPushButton>(&dialog, "floorColorButton"),
            Child<QPushButton>(&dialog, "ceilingColorButton"), Child<QPushButton>(&dialog, "wallWrapButton"),
            Child<QPushButton>(&dialog, "floorWrapButton"), Child<QPushButton>(&dialog, "ceilingWrapButton") }) {
        QCOMPARE(button->maximumSize(), QSize(24, 24));
        QVERIFY(button->text().isEmpty());
        QVERIFY(!button->autoDefault());
    }
    QVERIFY(!Child<QPushButton>(&dialog, "wallWrapButton")->icon().isNull());
    QVERIFY(Child<QCheckBox>(&dialog, "showThisWindowAtCreatingNewProject")->isChecked());

    // The tab order of the form, from the width to the buttons, as Tab walks it.
    Child<QGroupBox>(&dialog, "roomSizeGroupBox")->setEnabled(true);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    const QList<QWidget*> order = { Child<QDoubleSpinBox>(&dialog, "widthSpinBox"),
        Child<QDoubleSpinBox>(&dialog, "lengthSpinBox"), Child<QDoubleSpinBox>(&dialog, "heightSpinBox"),
        Child<QComboBox>(&dialog, "wallComboBox"), Child<QPushButton>(&dialog, "wallColorButton"),
        Child<QPushButton>(&dialog, "wallWrapButton"), Child<QComboBox>(&dialog, "floorComboBox"),
        Child<QPushButton>(&dialog, "floorColorButton"), Child<QPushButton>(&dialog, "floorWrapButton"),
        Child<QComboBox>(&dialog, "ceilingComboBox"), Child<QPushButton>(&dialog, "ceilingColorButton"),
        Child<QPushButton>(&dialog, "ceilingWrapButton"), Child<QDialogButtonBox>(&dialog, "buttonBox") };
    // Widgets the form leaves out of the order (the check box) may come between.
    Child<QDoubleSpinBox>(&dialog, "widthSpinBox")->setFocus();
    QList<QWidget*> walked = { Child<QDoubleSpinBox>(&dialog, "widthSpinBox") };
    // The loop is bounded at twice the list's length, so a wrong order ends the loop instead of
    // cycling forever. Each Tab's focus is mapped to the listed widget that is or contains it,
    // such as the button box for its OK button. An entry is added only when it differs from the
    // last one, so two buttons of one box count once and unlisted widgets add nothing.
    for (int i = 0; i < 2 * order.size() && walked.size() < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        for (QWidget* w : order) {
            if ((focus == w || w->isAncestorOf(focus)) && walked.last() != w)
                walked << w;
        }
    }
    // A focus that wraps back to the width field would be appended a second time, so a cycle
    // shorter than the form fails this check too.
    QCOMPARE(walked, order);

    WrapDialog wrap;
    QCOMPARE(wrap.objectName(), QStringLiteral("WrapDialog"));
    // The form's size, widened where the window manager needs room for the whole title.
    QCOMPARE(wrap.height(), 95);
    QVERIFY(wrap.width() >= 178);
    QCOMPARE(wrap.windowTitle(), QStringLiteral("Wrapping"));
    QCOMPARE(Child<QDoubleSpinBox>(&wrap, "doubleSpinBox_2")->maximum(), 359.99);
    QCOMPARE(Child<QDoubleSpinBox>(&wrap, "doubleSpinBox_2")->suffix(), QStringLiteral(" °"));
    QVERIFY(Child<QDoubleSpinBox>(&wrap, "doubleSpinBox")->suffix().isEmpty());
}

void TestDefRoomDialog::defaultRoomOpensTruncated()
{
    DefaultRoom room(&m_case.Scene());
    ValDir folder(nullptr, QStringLiteral("/"));
    room.Save(&folder);
    DefRoomDialog dialog(nullptr, true, &folder);
    // The default room's sides, 6 × 3.5 × 2.8, are shown as they are.
    QCOMPARE(Child<QDoubleSpinBox>(&dialog, "widthSpinBox")->value(), 6.0);
    QCOMPARE(Child<QDoubleSpinBox>(&dialog, "lengthSpinBox")->value(), 3.5);
    QCOMPARE(Child<QDoubleSpinBox>(&dialog, "heightSpinBox")->value(), 2.8);
    for (QComboBox* box : { Child<QComboBox>(&dialog, "wallComboBox"), Child<QComboBox>(&dialog, "floorComboBox"),
             Child<QComboBox>(&dialog, "ceilingComboBox") }) {
        QCOMPARE(box->currentIndex(), 0);
        // The first item is flat shading: no material, empty data and no icon.
        QCOMPARE(box->currentText(), QStringLiteral("<Flat shading>"));
        QCOMPARE(box->currentData().toString(), QString());
        QVERIFY(box->itemIcon(0).isNull());
    }
    // 0.898039 × 255 is 228.99…: truncated, not rounded.
    const struct
    {
        QPushButton* button;
        QRgb colour;
    } swatches[] = {
        { Child<QPushButton>(&dialog, "wallColorButton"), qRgb(228, 244, 255) },
        { Child<QPushButton>(&dialog, "floorColorButton"), qRgb(237, 255, 214) },
        { Child<QPushButton>(&dialog, "ceilingColorButton"), qRgb(255, 255, 255) },
    };
    for (const auto& s : swatches) {
        QVERIFY(s.button->isEnabled());
        QCOMPARE(SwatchPixel(s.button, 8, 8), s.colour);
        // The corners and the right edge's middle (15,8) are black, so the frame runs all round
        // the colour.
        QCOMPARE(SwatchPixel(s.button, 0, 0), qRgb(0, 0, 0));
        QCOMPARE(SwatchPixel(s.button, 15, 15), qRgb(0, 0, 0));
        QCOMPARE(SwatchPixel(s.button, 15, 8), qRgb(0, 0, 0));
    }

    // Accepted unchanged, the room keeps its colours as they were, not as the swatches show them.
    OnModal<DefRoomDialog>(
        [](DefRoomDialog* d) { Click(Child<QDialogButtonBox>(d, "buttonBox"), QDialogButtonBox::Ok); });
    // OK is clicked by the OnModal action inside this exec.
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    dialog.WriteToValDir(&folder);
    // The exact floats come back, not the swatch's 8-bit value; for example 228/255 would be
    // 0.894118.
    QCOMPARE(Floats(&folder, QStringLiteral("wallColor")), QVector<float>({ 0.898039f, 0.956863f, 1.0f }));
    QCOMPARE(Floats(&folder, QStringLiteral("floorColor")), QVector<float>({ 0.933333f, 1.0f, 0.843137f }));
    QCOMPARE(Floats(&folder, QStringLiteral("ceilingColor")), QVector<float>({ 1.0f, 1.0f, 1.0f }));
    // Six floats: the minimum corner, then the maximum.
    QCOMPARE(Floats(&folder, QStringLiteral("box")), QVector<float>({ 0, 0, 0, 6.0f, 3.5f, 2.8f }));
    for (const char* key : { "wallTexturingParams", "floorTexturingParams", "ceilingTexturingParams" })
        QCOMPARE(Floats(&folder, QLatin1String(key)), QVector<float>({ 0.0f, 1.0f }));
    for (const char* key : { "wallMaterial", "floorMaterial", "ceilingMaterial" })
        QCOMPARE(folder.GetUnicodeString(QLatin1String(key), QStringLiteral("?")), QString());
    // The lamp keys are the room's.
    QVERIFY(folder.FindDir(QStringLiteral("lampModuleConfig")));
}

void TestDefRoomDialog::surfacesOfferTheirPrefixes()
{
    DefaultRoom room(&m_case.Scene());
    room.SetWallMaterial(Material::Find(QStringLiteral("w_Обои.tvm")));
    ValDir folder(nullptr, QStringLiteral("/"));
    room.Save(&folder);
    DefRoomDialog dialog(nullptr, true, &folder);

    const QString flat = QStringLiteral("<Flat shading>");
    // Registry order (ascending names); "W_", "fw_" and the furniture materials nowhere.
    QCOMPARE(Texts(Child<QComboBox>(&dialog, "wallComboBox")),
        QStringList({ flat, QStringLiteral("Кирпич"), QStringLiteral("Обои") }));
    QCOMPARE(Data(Child<QComboBox>(&dialog, "wallComboBox")),
        QStringList({ QString(), QStringLiteral("w_Кирпич.tvm"), QStringLiteral("w_Обои.tvm") }));
    QCOMPARE(Texts(Child<QComboBox>(&dialog, "floorComboBox")), QStringList({ flat, QStringLiteral("Паркет") }));
    QCOMPARE(Texts(Child<QComboBox>(&dialog, "ceilingComboBox")), QStringList({ flat, QStringLiteral("Побелка") }));
    // Material items carry an icon, unlike the flat-shading item.
    QVERIFY(!Child<QComboBox>(&dialog, "floorComboBox")->itemIcon(1).isNull());

    // The room's wall material is current, and the walls take no flat colour.
    QCOMPARE(Child<QComboBox>(&dialog, "wallComboBox")->currentIndex(), 2);
    QVERIFY(!Child<QPushButton>(&dialog, "wallColorButton")->isEnabled());
    QCOMPARE(Child<QComboBox>(&dialog, "floorComboBox")->currentIndex(), 0);
    QVERIFY(Child<QPushButton>(&dialog, "floorColorButton")->isEnabled());

    dialog.WriteToValDir(&folder);
    QCOMPARE(folder.GetUnicodeString(QStringLiteral("wallMaterial"), QString()), QStringLiteral("w_Обои.tvm"));
    // The default "?" is not returned, so flat shading is written as an empty name rather than
    // left out.
    QCOMPARE(folder.GetUnicodeString(QStringLiteral("floorMaterial"), QStringLiteral("?")), QString());
    // Colours are written for surfaces with a material too.
    QCOMPARE(Floats(&folder, QStringLiteral("wallColor")).size(), 3);
}

void TestDefRoomDialog::aMaterialDisablesItsColourButton()
{
    DefaultRoom room(&m_case.Scene());
    ValDir folder(nullptr, QStringLiteral("/"));
    room.Save(&folder);
    DefRoomDialog dialog(nullptr, true, &folder);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    Child<QComboBox>(&dialog, "floorComboBox")->setFocus();
    // Down moves from flat shading (index 0) to the only floor material, which disables the
    // floor's colour button and no other.
    QTest::keyClick(Child<QComboBox>(&dialog, "floorComboBox"), Qt::Key_Down);
    QCOMPARE(Child<QComboBox>(&dialog, "floorComboBox")->currentData().toString(), QStringLiteral("f_Паркет.tvm"));
    QVERIFY(!Child<QPushButton>(&dialog, "floorColorButton")->isEnabled());
    QVERIFY(Child<QPushButton>(&dialog, "wallColorButton")->isEnabled());
    // Back to flat shading, the colour button is enabled again.
    QTest::keyClick(Child<QComboBox>(&dialog, "floorComboBox"), Qt::Key_Up);
    QCOMPARE(Child<QComboBox>(&dialog, "floorComboBox")->currentIndex(), 0);
    QVERIFY(Child<QPushButton>(&dialog, "floorColorButton")->isEnabled());

    Child<QComboBox>(&dialog, "ceilingComboBox")->setFocus();
    QTest::keyClick(Child<QComboBox>(&dialog, "ceilingComboBox"), Qt::Key_Down);
    QVERIFY(!Child<QPushButton>(&dialog, "ceilingColorButton")->isEnabled());
    dialog.WriteToValDir(&folder);
    // The ceiling's choice is written, and the floor, returned to flat shading, is written empty.
    QCOMPARE(folder.GetUnicodeString(QStringLiteral("ceilingMaterial"), QString()), QStringLiteral("c_Побелка.tvm"));
    QCOMPARE(folder.GetUnicodeString(QStringLiteral("floorMaterial"), QStringLiteral("?")), QString());
}

void TestDefRoomDialog::colourAndWrapDialogs()
{
    DefaultRoom room(&m_case.Scene());
    // Angle 30 and scale 2, which the wrap dialog must show.
    room.SetWallTexturingParams(30.0f, 2.0f);
    ValDir folder(nullptr, QStringLiteral("/"));
    room.Save(&folder);
    DefRoomDialog dialog(nullptr, true, &folder);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    // A picked colour is kept and shown; a cancelled colour dialog changes nothing.
    OnModal<QColorDialog>([](QColorDialog* d) {
        d->setCurrentColor(QColor(10, 20, 30));
        d->accept();
    });
    // The colour dialog opens from this click; the OnModal above answers it.
    QTest::mouseClick(Child<QPushButton>(&dialog, "floorColorButton"), Qt::LeftButton);
    QCOMPARE(SwatchPixel(Child<QPushButton>(&dialog, "floorColorButton"), 8, 8), qRgb(10, 20, 30));
    OnModal<QColorDialog>([](QColorDialog* d) {
        d->setCurrentColor(QColor(200, 0, 0));
        d->reject();
    });
    QTest::mouseClick(Child<QPushButton>(&dialog, "ceilingColorButton"), Qt::LeftButton);
    // A cancelled colour dialog leaves the swatch white, the colour read from the folder.
    QCOMPARE(SwatchPixel(Child<QPushButton>(&dialog, "ceilingColorButton"), 8, 8), qRgb(255, 255, 255));

    // The wrap dialog opens on the surface's pair: Scale is [1], the angle [0].
    double shownScale = 0.0;
    double shownAngle = 0.0;
    OnModal<WrapDialog>([&](WrapDialog* d) {
        shownScale = Child<QDoubleSpinBox>(d, "doubleSpinBox")->value();
        shownAngle = Child<QDoubleSpinBox>(d, "doubleSpinBox_2")->value();
        Type(Child<QDoubleSpinBox>(d, "doubleSpinBox"), QStringLiteral("2.5"));
        // Above the limit: the field keeps at most 359.99.
        Child<QDoubleSpinBox>(d, "doubleSpinBox_2")->setValue(400.0);
        Click(Child<QDialogButtonBox>(d, "buttonBox"), QDialogButtonBox::Ok);
    });
    QTest::mouseClick(Child<QPushButton>(&dialog, "wallWrapButton"), Qt::LeftButton);
    QCOMPARE(shownScale, 2.0);
    QCOMPARE(shownAngle, 30.0);
    OnModal<WrapDialog>([](WrapDialog* d) {
        Type(Child<QDoubleSpinBox>(d, "doubleSpinBox"), QStringLiteral("7"));
        // Cancel drops the typed 7, so the floor keeps (0, 1).
        Click(Child<QDialogButtonBox>(d, "buttonBox"), QDialogButtonBox::Cancel);
    });
    QTest::mouseClick(Child<QPushButton>(&dialog, "floorWrapButton"), Qt::LeftButton);

    dialog.WriteToValDir(&folder);
    // About 1/255: a picked colour is written as n/255. For example, red 10 gives about 0.0392.
    const float k = 0.003921569f;
    QCOMPARE(Floats(&folder, QStringLiteral("floorColor")), QVector<float>({ 10 * k, 20 * k, 30 * k }));
    // Not picked: the colour as it was read.
    QCOMPARE(Floats(&folder, QStringLiteral("ceilingColor")), QVector<float>({ 1.0f, 1.0f, 1.0f }));
    // Written as [angle, scale]: the clamped 359.99 and the typed 2.5.
    QCOMPARE(Floats(&folder, QStringLiteral("wallTexturingParams")), QVector<float>({ 359.99f, 2.5f }));
    QCOMPARE(Floats(&folder, QStringLiteral("floorTexturingParams")), QVector<float>({ 0.0f, 1.0f }));
}

void TestDefRoomDialog::cancelStillWritesTheCheckBox()
{
    DefaultRoom room(&m_case.Scene());
    ValDir folder(nullptr, QStringLiteral("/"));
    room.Save(&folder);
    const QByteArray boxBefore = folder.GetBinary(QStringLiteral("box"));
    QVERIFY(DefRoomDialog::IsShownAtNewProject());
    {
        DefRoomDialog dialog(nullptr, true, &folder);
        OnModal<DefRoomDialog>([](DefRoomDialog* d) {
            Type(Child<QDoubleSpinBox>(d, "widthSpinBox"), QStringLiteral("9"));
            QTest::mouseClick(Child<QCheckBox>(d, "showThisWindowAtCreatingNewProject"), Qt::LeftButton);
            Click(Child<QDialogButtonBox>(d, "buttonBox"), QDialogButtonBox::Cancel);
        });
        // The width typed here and the unticked box are both dropped by Cancel, apart from the
        // setting checked next.
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    }
    // Cancel still stores the unticked check box in the settings.
    QCOMPARE(QSettings().value(QLatin1String(ShowKey)).toBool(), false);
    QVERIFY(!DefRoomDialog::IsShownAtNewProject());
    // The folder is not written on Cancel, so its box bytes are unchanged.
    QCOMPARE(folder.GetBinary(QStringLiteral("box")), boxBefore);

    // The next dialog opens unchecked; opening alone writes nothing.
    QSettings().remove(QLatin1String(ShowKey));
    // Set directly, so the new dialog reads false without having written anything itself.
    QSettings().setValue(QLatin1String(ShowKey), false);
    DefRoomDialog again(nullptr, true, &folder);
    QVERIFY(!Child<QCheckBox>(&again, "showThisWindowAtCreatingNewProject")->isChecked());
    QTest::mouseClick(Child<QCheckBox>(&again, "showThisWindowAtCreatingNewProject"), Qt::LeftButton);
    // A click alone stores the check box's state, before OK or Cancel.
    QVERIFY(DefRoomDialog::IsShownAtNewProject());
}

void TestDefRoomDialog::okMovesTheLampToTheNewCeiling()
{
    DefaultRoom room(&m_case.Scene());
    ModuleInstance* oldLamp = room.GetLamp();
    QVERIFY(oldLamp);
    // Switched off, so the lamp that comes back can be told from one made fresh from the
    // catalogue, which hangs lit.
    oldLamp->SetLightOn(false);

    // What the room command does, with the dialog answered by keys and clicks.
    ValDir folder(nullptr, QStringLiteral("/"));
    room.Save(&folder);
    DefRoomDialog dialog(nullptr, true, &folder);
    OnModal<DefRoomDialog>([](DefRoomDialog* d) {
        Type(Child<QDoubleSpinBox>(d, "widthSpinBox"), QStringLiteral("4"));
        Type(Child<QDoubleSpinBox>(d, "lengthSpinBox"), QStringLiteral("3"));
        Type(Child<QDoubleSpinBox>(d, "heightSpinBox"), QStringLiteral("2.5"));
        // Below the minimum: the field does not take it.
        Type(Child<QDoubleSpinBox>(d, "widthSpinBox"), QStringLiteral("0.3"));
        Click(Child<QDialogButtonBox>(d, "buttonBox"), QDialogButtonBox::Ok);
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    LogCapture log;
    dialog.WriteToValDir(&folder);
    room.Load(&folder);
    // Loading takes the new box; placing hangs the lamp at the ceiling's middle, (4/2, 3/2, 2.5) =
    // (2, 1.5, 2.5).
    room.PlaceLampInstance();

    QVERIFY(Near(room.GetBox().max, Vec3(4.0f, 3.0f, 2.5f)));
    QVERIFY(Near(room.GetBox().min, Vec3(0.0f)));
    ModuleInstance* lamp = room.GetLamp();
    QVERIFY(lamp);
    QVERIFY2(Near(lamp->m_worldTransform, Mat34::Translation(Vec3(2.0f, 1.5f, 2.5f))),
        qPrintable(Show(lamp->m_worldTransform.GetTranslation())));
    // A new lamp of the same configuration, the only one in the scene.
    QVERIFY(!lamp->IsLightOn());
    QCOMPARE(m_case.Scene().TopLevelInstances(), QList<ModuleInstance*>({ lamp }));
    QCOMPARE(log.WarningsAndErrors().join(QLatin1Char('\n')), QString());
}

// A value shown and read back unchanged is the same value: the colours the buttons show in 8 bits,
// the sides the spin boxes show to two decimals, a room not standing at the origin and the texture
// placement the wrap dialog rounds all come back as they were read, through every OK.
void TestDefRoomDialog::okWithoutChangeKeepsEveryValue()
{
    DefaultRoom room(&m_case.Scene());
    // Values the wrap dialog's spin boxes can only show rounded.
    room.SetWallTexturingParams(12.3456f, 0.333333f);
    ValDir folder(nullptr, QStringLiteral("/"));
    room.Save(&folder);
    // Overwrites a key with little-endian floats, putting values into the folder that the widgets
    // cannot show exactly.
    const auto write = [&folder](const char* key, std::initializer_list<float> values) {
        QByteArray bytes;
        for (const float value : values) {
            char le[4];
            qToLittleEndian(value, le);
            bytes.append(le, 4);
        }
        folder.SetBinary(QLatin1String(key), bytes);
    };
    // A room off the origin whose sides have more than two decimals: 3.20678 × 4.1001 × 2.7777.
    write("box", { 0.25f, -0.1f, 0.0f, 3.45678f, 4.0001f, 2.7777f });
    write("floorColor", { 0.933333f, 1.0f, 0.843137f });
    write("wallColor", { 0.898039f, 0.956863f, 1.0f });
    write("ceilingColor", { 0.5f, 0.333333f, 0.1f });
    write("floorTexturingParams", { 0.123456f, 1.23456f });
    // A copy of the folder as it was read, for comparing after OK.
    const std::unique_ptr<ValDir> before(folder.Clone());

    DefRoomDialog dialog(nullptr, true, &folder);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Each wrap dialog confirmed as it came.
    for (const char* wrap : { "wallWrapButton", "floorWrapButton", "ceilingWrapButton" }) {
        // Armed before each click, because the click blocks in the wrap dialog's own loop until
        // the action presses OK.
        OnModal<WrapDialog>([](WrapDialog* d) { Click(Child<QDialogButtonBox>(d, "buttonBox"), QDialogButtonBox::Ok); });
        QTest::mouseClick(Child<QPushButton>(&dialog, wrap), Qt::LeftButton);
    }
    // The dialog was shown with show(), not exec(), so OK is clicked directly and the result is
    // read afterwards.
    Click(Child<QDialogButtonBox>(&dialog, "buttonBox"), QDialogButtonBox::Ok);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    dialog.WriteToValDir(&folder);
    for (const char* key : { "box", "floorColor", "wallColor", "ceilingColor", "wallTexturingParams",
             "floorTexturingParams", "ceilingTexturingParams" })
        QVERIFY2(Floats(&folder, QLatin1String(key)) == Floats(before.get(), QLatin1String(key)), key);
    // Compared both ways, so the folder has no key added or lost.
    QVERIFY(ValDir_Compare(&folder, before.get()) && ValDir_Compare(before.get(), &folder));

    // One side changed: the others keep the lengths they had, from the origin.
    DefRoomDialog changed(nullptr, true, &folder);
    // Only the height is changed. The written box is moved to the origin, so its sides become
    // 3.45678 − 0.25 = 3.20678, 4.0001 + 0.1 = 4.1001 and 2.5.
    Child<QDoubleSpinBox>(&changed, "heightSpinBox")->setValue(2.5);
    changed.WriteToValDir(&folder);
    QCOMPARE(Floats(&folder, QStringLiteral("box")),
        QVector<float>({ 0.0f, 0.0f, 0.0f, 3.45678f - 0.25f, 4.0001f + 0.1f, 2.5f }));
}

QTEST_MAIN(TestDefRoomDialog)
#include "test_def_room_dialog.moc"
