/*
 * Drives ProjectOptionsDialog over small in-memory projects and checks what it shows, what it
 * hands over on OK and what Cancel leaves untouched. Project holds a root tree with an "Options"
 * child. Once Take connects it to a dialog, Project copies each optionsEdited value into Options
 * and keeps orders through order_fixture::KeepOrders, counting both hand-overs; a dialog without
 * Take hands over to no one. The test class also serves as the dialog's ProjectFileChooser: it
 * records the folder and caption asked for and answers m_chosen. initTestCase builds a temporary
 * program folder with city and station tables, init clears settings and the chooser record, and
 * cleanup deletes report types, so each slot starts from the same state.
 */
#include "dialog_helpers.h"
#include "log_capture.h"
#include "order_form_fixture.h"

#include "ddval_file.h"
#include "program_globals.h"
#include "project_file_chooser.h"
#include "project_options_dialog.h"
#include "report_type.h"
#include "settings_keys.h"
#include "tvp_utils_widget.h"
#include "valdir.h"

#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtEndian>
#include <QTextEdit>

#include <memory>

using tvp::Child;

using namespace orders_test;

namespace {

// A 12x8 dark red image encoded as PNG bytes in memory, used as decodable logo data.
QByteArray Png()
{
    QImage image(12, 8, QImage::Format_RGB32);
    image.fill(Qt::darkRed);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data();
}

// Serialises the whole tree into memory. Comparing two results detects any value added, removed or
// changed below the root, which is how the Cancel, unkept-OK and paste checks prove that nothing
// was written.
QByteArray ProjectBytes(const ValDir* tree)
{
    QBuffer buffer;
    DDValFile::Save(&buffer, QStringLiteral("scene"), tree);
    return buffer.data();
}

// A project root with its "Options", as the program keeps an open project.
struct Project
{
    // Options is created inside the root, and each project starts with only the uuid set;
    // copyButtons and okValues read that uuid back.
    Project()
        : root(nullptr, QStringLiteral("root"))
        , options(root.NewDir(QStringLiteral("Options")))
    {
        options->SetUnicodeString(QStringLiteral("uuid"), QStringLiteral("{0000-1111}"));
    }
    // What the dialog hands over kept as the program's project keeps it: the order in the root,
    // each value in "Options"; the hand-overs counted.
    void Take(ProjectOptionsDialog& dialog)
    {
        order_fixture::KeepOrders(&dialog, &root, &orderEdits);
        // The dialog is the connection's context, so the lambda is no longer called once the
        // dialog is destroyed. Every test declares its Project before the dialogs, so the captured
        // this outlives them.
        QObject::connect(&dialog, &ProjectOptionsDialog::optionsEdited, &dialog, [this](const ValDir& values) {
            // Values are copied key by key: existing keys are overwritten and new ones added,
            // while a key absent from values stays in Options as it was.
            for (auto it = values.GetValues().cbegin(); it != values.GetValues().cend(); ++it)
                options->GetValue(it.key()) = it.value();
            // Counts hand-overs, not values: one OK gives 1 however many keys it carries.
            ++optionEdits;
        });
    }
    ValDir root;
    // A non-owning pointer into root, set from NewDir in the constructor.
    ValDir* options;
    int orderEdits = 0;
    int optionEdits = 0;
};

} // namespace

// The project options dialog over small projects, with report types in a temporary program folder.
class TestProjectOptionsDialog : public QObject, public ProjectFileChooser
{
    Q_OBJECT

public:
    // QTEST_MAIN calls initMain before it creates the application object. Test mode moves
    // QStandardPaths locations to test folders, and the organisation and application names choose
    // the store behind every default-constructed QSettings in this file.
    static void initMain()
    {
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName(QStringLiteral("Tovel"));
        QCoreApplication::setApplicationName(QStringLiteral("TovelProjectOptionsTest"));
    }

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void noReportTypes();
    void reportTypeWithoutLogo();
    void undecodableLogo();
    void okValues();
    void cancelWritesNothing();
    void rootValuesShownAndKept();
    void okWritesOnlyItsFields();
    void pasteFromProjects();
    void copyButtons();

private:
    void WriteType(const QString& base, const QString& name, bool logo, const QByteArray& bytes = QByteArray());
    // As the window's open-project dialog: records what is asked and answers m_chosen.
    QString ChooseProjectFile(QWidget* parent, const QString& subfolder, const QString& caption) override;

    // The temporary program folder. It holds tables, ReportTypes and the .tvp files of
    // pasteFromProjects, and it is the current directory from initTestCase on.
    QTemporaryDir m_dir;
    // The answer ChooseProjectFile returns; it is empty after init.
    QString m_chosen;
    // The subfolder and, below, the caption from the dialog's last call to ChooseProjectFile.
    QString m_folder;
    QString m_caption;
};

void TestProjectOptionsDialog::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("tables")));
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("ReportTypes")));
    // The cities in file order are Тверь then Москва, so noReportTypes expects Москва at index 1,
    // and rootValuesShownAndKept expects Тверь at index 0.
    QFile cities(m_dir.filePath(QStringLiteral("tables/cities_ru.txt")));
    QVERIFY(cities.open(QIODevice::WriteOnly));
    cities.write("Тверь\nМосква\n");
    cities.close();
    QFile stations(m_dir.filePath(QStringLiteral("tables/stations_mos.txt")));
    QVERIFY(stations.open(QIODevice::WriteOnly));
    // Three lines with an empty one between the two stations.
    stations.write("Арбатская\n\nСокол\n");
    stations.close();
    // Both the current directory and g_programFolder point at the temporary folder, the latter
    // given with a trailing slash.
    QVERIFY(QDir::setCurrent(m_dir.path()));
    g_programFolder = m_dir.path() + QLatin1Char('/');
}

void TestProjectOptionsDialog::init()
{
    // Settings are cleared before each test, not after. cancelWritesNothing expects allKeys to be
    // empty, and okValues relies on keys written within its slot surviving from one of its dialogs
    // to the next.
    QSettings().clear();
    m_chosen.clear();
    m_folder.clear();
    m_caption.clear();
}

// Removes every report type file after each test, so the types written by reportTypeWithoutLogo
// and undecodableLogo never reach another slot's source box; noReportTypes expects a count of 0.
void TestProjectOptionsDialog::cleanup()
{
    QDir types(m_dir.filePath(QStringLiteral("ReportTypes")));
    for (const QString& name : types.entryList(QDir::Files))
        types.remove(name);
}

// Records the request and returns m_chosen unchanged; an empty answer gives the dialog no file to
// paste from.
QString TestProjectOptionsDialog::ChooseProjectFile(QWidget*, const QString& subfolder, const QString& caption)
{
    m_folder = subfolder;
    m_caption = caption;
    return m_chosen;
}

void TestProjectOptionsDialog::WriteType(const QString& base, const QString& name, bool logo, const QByteArray& bytes)
{
    // The result of NewType is owned here and freed on return, whether or not Save succeeds.
    std::unique_ptr<ValDir> type(ReportType::NewType());
    type->SetUnicodeString(QStringLiteral("name"), name);
    // Derived texts: for the name "Простой", orgName becomes "Организация Простой" and
    // orgProperties becomes "ИНН Простой", the values that reportTypeWithoutLogo expects after
    // choosing that type.
    type->SetUnicodeString(QStringLiteral("orgName"), QStringLiteral("Организация ") + name);
    type->SetUnicodeString(QStringLiteral("orgProperties"), QStringLiteral("ИНН ") + name);
    type->SetBool(QStringLiteral("hasOrgLogoImage"), logo);
    // The format and image keys are written only for a logo, so a type without one has
    // hasOrgLogoImage false and no image key.
    if (logo) {
        type->SetUnicodeString(QStringLiteral("orgLogoImageFormat"), QStringLiteral("PNG"));
        type->SetBinary(QStringLiteral("orgLogoImage"), bytes);
    }
    // The base name "plain" becomes the item data "plain.tvr" that reportTypeWithoutLogo looks up
    // with findData.
    QVERIFY(ReportType::Save(ReportType::FilePath(ReportType::Folder(), base), type.get()));
}

// No report types and no stored organisation data: an empty source box, the project's own values,
// the presets of the lists and the designer, and no price factor label.
void TestProjectOptionsDialog::noReportTypes()
{
    // The DefDesigner setting appears in the designer box, fully selected, when the project names
    // no designer.
    QSettings().setValue(QLatin1String(tvp::keys::DefDesigner), QStringLiteral("Петрова"));
    Project project;
    // orgName set in Options is shown as it is, since no report type exists to replace it.
    project.options->SetUnicodeString(QStringLiteral("orgName"), QStringLiteral("Своя"));
    ProjectOptionsDialog dialog(nullptr, project.options);
    project.Take(dialog);
    dialog.show();
    QCOMPARE(Child<QComboBox>(&dialog, "reportTypeBox")->count(), 0);
    QCOMPARE(Child<QLineEdit>(&dialog, "orgName")->text(), QStringLiteral("Своя"));
    // findChild returns null: no child of that name remains in the built dialog, so the label is
    // not merely hidden.
    QVERIFY(!dialog.findChild<QLabel*>(QStringLiteral("priceCoefLabel")));
    // The first page, the dealer's.
    QCOMPARE(Child<QTabWidget>(&dialog, "tabWidget")->currentIndex(), 0);
    // Москва is the second line of cities_ru.txt, hence index 1.
    QCOMPARE(Child<QComboBox>(&dialog, "city")->currentText(), QStringLiteral("Москва"));
    QCOMPARE(Child<QComboBox>(&dialog, "city")->currentIndex(), 1);
    QCOMPARE(Child<QComboBox>(&dialog, "metro")->currentIndex(), 1);
    QCOMPARE(Child<QComboBox>(&dialog, "designer")->currentText(), QStringLiteral("Петрова"));
    QCOMPARE(Child<QComboBox>(&dialog, "designer")->lineEdit()->selectedText(), QStringLiteral("Петрова"));
    QCOMPARE(Child<QLineEdit>(&dialog, "uuidEdit")->text(), QStringLiteral("{0000-1111}"));
    QVERIFY(Child<QCheckBox>(&dialog, "showThisWindowAtCreatingNewProject")->isChecked());
    // Given no way to choose a project, it offers none to paste from.
    QVERIFY(!Child<QPushButton>(&dialog, "pasteFromOtherProjectButton")->isEnabled());
}

// The project's own data first once it was filled; a type without a logo clears the picture, and
// OK writes hasOrgLogoImage false while the project's logo bytes stay.
void TestProjectOptionsDialog::reportTypeWithoutLogo()
{
    // Two types are on disk. With orgDataFilled set, the box also gets the project's own data as
    // its first entry, and that entry is current.
    WriteType(QStringLiteral("plain"), QStringLiteral("Простой"), false);
    WriteType(QStringLiteral("logo"), QStringLiteral("С логотипом"), true, Png());
    Project project;
    const QByteArray ownLogo = Png();
    project.options->SetBool(QStringLiteral("orgDataFilled"), true);
    project.options->SetBool(QStringLiteral("hasOrgLogoImage"), true);
    project.options->SetBinary(QStringLiteral("orgLogoImage"), ownLogo);
    project.options->SetUnicodeString(QStringLiteral("orgName"), QStringLiteral("Из файла"));

    ProjectOptionsDialog dialog(nullptr, project.options);
    project.Take(dialog);
    dialog.show();
    // Three entries: "<Данные из файла>" plus the two types.
    QCOMPARE(Child<QComboBox>(&dialog, "reportTypeBox")->count(), 3);
    QCOMPARE(Child<QComboBox>(&dialog, "reportTypeBox")->itemText(0), QStringLiteral("<Данные из файла>"));
    QCOMPARE(Child<QComboBox>(&dialog, "reportTypeBox")->currentIndex(), 0);
    QCOMPARE(Child<QLineEdit>(&dialog, "orgName")->text(), QStringLiteral("Из файла"));
    QVERIFY(!Child<QLabel>(&dialog, "orgLogoImageLabel")->pixmap().isNull());

    // Each item carries its file name as data and shows "Тип отчета: " followed by the type's
    // name.
    const int plain = Child<QComboBox>(&dialog, "reportTypeBox")->findData(QStringLiteral("plain.tvr"));
    QCOMPARE(Child<QComboBox>(&dialog, "reportTypeBox")->itemText(plain), QStringLiteral("Тип отчета: Простой"));
    // Emitting activated acts as the user's choice; setCurrentIndex does not emit activated.
    emit Child<QComboBox>(&dialog, "reportTypeBox")->activated(plain);
    QCOMPARE(Child<QLineEdit>(&dialog, "orgName")->text(), QStringLiteral("Организация Простой"));
    QVERIFY(Child<QLabel>(&dialog, "orgLogoImageLabel")->pixmap().isNull());
    Click(Child<QDialogButtonBox>(&dialog, "buttonBox"), QDialogButtonBox::Ok);
    // Read with the default true, so a missing key fails just as a true value does.
    QVERIFY(!project.options->GetBool(QStringLiteral("hasOrgLogoImage"), true));
    // The dialog writes hasOrgLogoImage false but leaves the project's orgLogoImage bytes
    // unchanged.
    QCOMPARE(project.options->GetBinary(QStringLiteral("orgLogoImage")), ownLogo);
    QCOMPARE(project.options->GetUnicodeString(QStringLiteral("orgName"), QString()), QStringLiteral("Организация Простой"));
    QCOMPARE(project.options->GetUnicodeString(QStringLiteral("orgProperties"), QString()), QStringLiteral("ИНН Простой"));
}

// A logo that does not decode: the warning, an empty picture, and the logo counted absent.
void TestProjectOptionsDialog::undecodableLogo()
{
    // The bytes are stored as the type's logo but are not a PNG.
    WriteType(QStringLiteral("broken"), QStringLiteral("Сломанный"), true, QByteArray("not a png"));
    Project project;
    // LogCapture must exist before the dialog, because the warning is logged during its
    // construction.
    LogCapture log;
    ProjectOptionsDialog dialog(nullptr, project.options);
    project.Take(dialog);
    // The warning must appear exactly once, not merely at least once.
    QCOMPARE(log.Count(QStringLiteral("ReportTypeDialog::ReportTypeDialog: can't load org logo image!")), 1);
    QVERIFY(Child<QLabel>(&dialog, "orgLogoImageLabel")->pixmap().isNull());
    Click(Child<QDialogButtonBox>(&dialog, "buttonBox"), QDialogButtonBox::Ok);
    QVERIFY(!project.options->GetBool(QStringLiteral("hasOrgLogoImage"), true));
    // The undecodable bytes are not handed over, so no orgLogoImage key appears.
    QVERIFY(!project.options->HasValue(QStringLiteral("orgLogoImage")));
}

// OK: the designer list without a duplicate (case counts), the organisation keys, priceCoef as
// -1.0, the check box, uuid and programVersion, each handed over once with the order.
void TestProjectOptionsDialog::okValues()
{
    // DesignerNames starts as {"Анна"}. The loop presses OK with "Анна" (already listed), "анна"
    // (differs only by case, so it is added) and an empty name (not added), which leaves {"Анна",
    // "анна"}.
    QSettings().setValue(QLatin1String(tvp::keys::DesignerNames), QStringList { "Анна" });
    for (const QString& designer : { QStringLiteral("Анна"), QStringLiteral("анна"), QString() }) {
        // A new project each round, so the counters start at 0 every round and must reach exactly
        // 1.
        Project project;
        ProjectOptionsDialog dialog(nullptr, project.options);
        project.Take(dialog);
        dialog.show();
        Child<QComboBox>(&dialog, "designer")->setEditText(designer);
        Child<QCheckBox>(&dialog, "showThisWindowAtCreatingNewProject")->setChecked(false);
        Click(Child<QDialogButtonBox>(&dialog, "buttonBox"), QDialogButtonBox::Ok);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // DefDesigner follows the last OK, including the empty name.
        QCOMPARE(tvp::ReadSetting(tvp::keys::DefDesigner).toString(), designer);
        QCOMPARE(project.optionEdits, 1);
        QCOMPARE(project.orderEdits, 1);
        // The default "-" makes an absent key fail even in the round with the empty name.
        QCOMPARE(project.root.GetUnicodeString(QStringLiteral("designer"), QStringLiteral("-")), designer);
    }
    QCOMPARE(tvp::ReadSetting(tvp::keys::DesignerNames).toStringList(), (QStringList { "Анна", "анна" }));

    // Settings persist within a slot, so the check box cleared and saved in the loop now starts
    // unchecked.
    Project project;
    ProjectOptionsDialog dialog(nullptr, project.options);
    project.Take(dialog);
    QVERIFY(!Child<QCheckBox>(&dialog, "showThisWindowAtCreatingNewProject")->isChecked());
    dialog.show();
    Click(Child<QDialogButtonBox>(&dialog, "buttonBox"), QDialogButtonBox::Ok);
    QCOMPARE(project.optionEdits, 1);
    QCOMPARE(project.orderEdits, 1);
    const ValDir* o = project.options;
    QVERIFY(o->GetBool(QStringLiteral("orgDataFilled"), false));
    // priceCoef is stored as 8 raw bytes holding a little-endian double, and its value must be
    // -1.0.
    const QByteArray coef = o->GetBinary(QStringLiteral("priceCoef"));
    QCOMPARE(coef.size(), 8);
    QCOMPARE(qFromLittleEndian<double>(coef.constData()), -1.0);
    QCOMPARE(o->GetUnicodeString(QStringLiteral("uuid"), QString()), QStringLiteral("{0000-1111}"));
    // Only the presence of programVersion is checked, not its value.
    QVERIFY(o->HasValue(QStringLiteral("programVersion")));
    QVERIFY(o->HasValue(QStringLiteral("orgName")) && o->HasValue(QStringLiteral("orgProperties")));

    // The dialog itself only reads the project: with no one keeping what it hands over, OK leaves
    // the tree as it was, its identity fields too.
    Project unkept;
    // The bytes are taken before the dialog opens. Without Take, optionsEdited reaches no receiver
    // and no orders are kept.
    const QByteArray unchanged = ProjectBytes(&unkept.root);
    ProjectOptionsDialog alone(nullptr, unkept.options);
    alone.show();
    Child<QLineEdit>(&alone, "customer")->setText(QStringLiteral("Петров"));
    Click(Child<QDialogButtonBox>(&alone, "buttonBox"), QDialogButtonBox::Ok);
    QCOMPARE(alone.result(), int(QDialog::Accepted));
    // Equal bytes show that OK, even with a typed customer, changed nothing in the tree by itself.
    QCOMPARE(ProjectBytes(&unkept.root), unchanged);
}

// Cancel writes nothing: no key, no setting, nothing handed over.
void TestProjectOptionsDialog::cancelWritesNothing()
{
    Project project;
    project.root.SetUnicodeString(QStringLiteral("customer"), QStringLiteral("Иванов"));
    // The root holds a customer, so an overwrite on Cancel would also change these bytes.
    const QByteArray before = ProjectBytes(&project.root);
    ProjectOptionsDialog dialog(nullptr, project.options);
    project.Take(dialog);
    dialog.show();
    Child<QLineEdit>(&dialog, "customer")->setText(QStringLiteral("Петров"));
    Child<QComboBox>(&dialog, "designer")->setEditText(QStringLiteral("Кто-то"));
    Click(Child<QDialogButtonBox>(&dialog, "buttonBox"), QDialogButtonBox::Cancel);
    QCOMPARE(ProjectBytes(&project.root), before);
    // Relies on the clear in init: any key written on Cancel, the typed designer included, would
    // show up here.
    QVERIFY(QSettings().allKeys().isEmpty());
    QCOMPARE(project.optionEdits, 0);
    QCOMPARE(project.orderEdits, 0);
}

// The order and customer fields show the project root's values and OK keeps what the user typed
// there; an unchanged lift or entrance keeps its stored coding and text.
void TestProjectOptionsDialog::rootValuesShownAndKept()
{
    Project project;
    ValDir& root = project.root;
    // Root values in the types the dialog reads: the entrance as text "3", the floor as integer 9
    // and the lift as code 4.
    root.SetUnicodeString(QStringLiteral("orderNumber"), QStringLiteral("З-7"));
    root.SetUnicodeString(QStringLiteral("designer"), QStringLiteral("Сидоров"));
    root.SetUnicodeString(QStringLiteral("customer"), QStringLiteral("Иванов"));
    root.SetUnicodeString(QStringLiteral("city"), QStringLiteral("Тверь"));
    root.SetUnicodeString(QStringLiteral("entranceNumber"), QStringLiteral("3"));
    root.SetInt(QStringLiteral("floorNumber"), 9);
    root.SetInt(QStringLiteral("liftType"), 4);
    {
        ProjectOptionsDialog dialog(nullptr, project.options);
        project.Take(dialog);
        dialog.show();
        QCOMPARE(Child<QLineEdit>(&dialog, "orderNumber")->text(), QStringLiteral("З-7"));
        QCOMPARE(Child<QComboBox>(&dialog, "designer")->currentText(), QStringLiteral("Сидоров"));
        QCOMPARE(Child<QLineEdit>(&dialog, "customer")->text(), QStringLiteral("Иванов"));
        // Тверь is the first line of cities_ru.txt.
        QCOMPARE(Child<QComboBox>(&dialog, "city")->currentIndex(), 0);
        QCOMPARE(Child<QSpinBox>(&dialog, "entranceNumber")->value(), 3);
        QCOMPARE(Child<QSpinBox>(&dialog, "floorNumber")->value(), 9);
        // Code 4 is shown at index 1, as LiftIndexFromOrderCode(4) below also gives.
        QCOMPARE(Child<QComboBox>(&dialog, "liftType")->currentIndex(), 1);
        Child<QTextEdit>(&dialog, "notes")->setPlainText(QStringLiteral("Позвонить заранее"));
        Child<QLineEdit>(&dialog, "building")->setText(QStringLiteral("2"));
        Click(Child<QDialogButtonBox>(&dialog, "buttonBox"), QDialogButtonBox::Ok);
    }
    // Unchanged fields keep their stored form: the lift stays code 4, not a code derived from
    // index 1, and the entrance stays the text "3".
    QCOMPARE(root.GetInt(QStringLiteral("liftType"), 0), 4);
    QCOMPARE(root.GetUnicodeString(QStringLiteral("entranceNumber"), QString()), QStringLiteral("3"));
    QCOMPARE(root.GetUnicodeString(QStringLiteral("notes"), QString()), QStringLiteral("Позвонить заранее"));
    QCOMPARE(root.GetUnicodeString(QStringLiteral("building"), QString()), QStringLiteral("2"));
    // The designer taken from the root and left unedited is written back as it was.
    QCOMPARE(root.GetUnicodeString(QStringLiteral("designer"), QString()), QStringLiteral("Сидоров"));
    {
        ProjectOptionsDialog dialog(nullptr, project.options);
        project.Take(dialog);
        dialog.show();
        // Index 2 is written as code 3, and the entrance as the text "5".
        Child<QComboBox>(&dialog, "liftType")->setCurrentIndex(2);
        Child<QSpinBox>(&dialog, "entranceNumber")->setValue(5);
        Click(Child<QDialogButtonBox>(&dialog, "buttonBox"), QDialogButtonBox::Ok);
    }
    QCOMPARE(root.GetInt(QStringLiteral("liftType"), 0), 3);
    QCOMPARE(root.GetUnicodeString(QStringLiteral("entranceNumber"), QString()), QStringLiteral("5"));

    // Codes map to indexes as 0 and 1 to 0, 2 to 1, 3 to 2, and 4 to 1. Index 0 and index 1 each
    // have two codes, which is why an unchanged lift must keep its stored code.
    QCOMPARE(ProjectOptionsDialog::LiftIndexFromOrderCode(0), 0);
    QCOMPARE(ProjectOptionsDialog::LiftIndexFromOrderCode(1), 0);
    QCOMPARE(ProjectOptionsDialog::LiftIndexFromOrderCode(2), 1);
    QCOMPARE(ProjectOptionsDialog::LiftIndexFromOrderCode(3), 2);
    QCOMPARE(ProjectOptionsDialog::LiftIndexFromOrderCode(4), 1);
}

// OK writes the order fields the dialog shows, each in the order form's type, and no other value
// of the order: the form's choices, the other phones and the services stay as they were, or
// absent. An entrance an older file kept as a number stays one while unchanged; a floor kept as
// text shows as its number.
void TestProjectOptionsDialog::okWritesOnlyItsFields()
{
    Project project;
    ValDir& root = project.root;
    // phoneNumber1 and deliveryType are keys the dialog does not show. The entrance is stored as
    // an integer and the floor as text, the reverse of the types the dialog writes.
    root.SetUnicodeString(QStringLiteral("phoneNumber1"), QStringLiteral("1"));
    root.SetInt(QStringLiteral("deliveryType"), 2);
    root.SetInt(QStringLiteral("entranceNumber"), 4);
    root.SetUnicodeString(QStringLiteral("floorNumber"), QStringLiteral("12"));
    // The names present before OK; each must still be there afterwards.
    const QStringList before = root.GetValueNames();
    {
        ProjectOptionsDialog dialog(nullptr, project.options);
        project.Take(dialog);
        dialog.show();
        QCOMPARE(Child<QSpinBox>(&dialog, "entranceNumber")->value(), 4);
        QCOMPARE(Child<QSpinBox>(&dialog, "floorNumber")->value(), 12);
        Child<QLineEdit>(&dialog, "customer")->setText(QStringLiteral("Петров"));
        Click(Child<QDialogButtonBox>(&dialog, "buttonBox"), QDialogButtonBox::Ok);
    }
    // The fourteen keys that the dialog writes as text.
    const QStringList texts = { "orderNumber", "designer", "notes", "customer", "phoneNumber", "email", "city",
        "street", "metro", "house", "building", "apartment", "entranceCipher", "customerAdditionalInfo" };
    // before (4 names) plus 14 plus 2 gives 20 entries, with floorNumber twice. Sorting and
    // removeDuplicates leave 19 names, in the sorted order the comparison with GetValueNames
    // needs.
    QStringList expected = before + texts + QStringList { "floorNumber", "liftType" };
    expected.sort();
    expected.removeDuplicates();
    QCOMPARE(root.GetValueNames(), expected);
    // OK creates no services directory.
    QVERIFY(!root.FindDir(QStringLiteral("services")));
    for (const QString& key : texts)
        QCOMPARE(root.GetValues().value(key).type, ValUnicodeString);
    QCOMPARE(root.GetUnicodeString(QStringLiteral("customer"), QString()), QStringLiteral("Петров"));
    QCOMPARE(root.GetUnicodeString(QStringLiteral("phoneNumber1"), QString()), QStringLiteral("1"));
    QCOMPARE(root.GetInt(QStringLiteral("deliveryType"), 0), 2);
    // The untouched entrance stays ValInt 4 and is not rewritten as text.
    QCOMPARE(root.GetValues().value(QStringLiteral("entranceNumber")).type, ValInt);
    QCOMPARE(root.GetInt(QStringLiteral("entranceNumber"), 0), 4);
    // The floor read from the text "12" is written back as ValInt 12.
    QCOMPARE(root.GetValues().value(QStringLiteral("floorNumber")).type, ValInt);
    QCOMPARE(root.GetInt(QStringLiteral("floorNumber"), 0), 12);
    QCOMPARE(root.GetValues().value(QStringLiteral("liftType")).type, ValInt);
    // Nothing was chosen: the dialog's first item, no lift.
    QCOMPARE(root.GetInt(QStringLiteral("liftType"), 0), 1);
}

// "Paste from..." through the window's open-project dialog: a project whose root holds the values, an old
// one that kept them in "Options", a file that does not load and one without any such value.
void TestProjectOptionsDialog::pasteFromProjects()
{
    ValDir modern(nullptr, QStringLiteral("root"));
    // The root's customer takes precedence, so "Не этот" in this file's Options must not be
    // pasted.
    modern.NewDir(QStringLiteral("Options"))->SetUnicodeString(QStringLiteral("customer"), QStringLiteral("Не этот"));
    modern.SetUnicodeString(QStringLiteral("customer"), QStringLiteral("Иванов Иван"));
    modern.SetUnicodeString(QStringLiteral("phoneNumber"), QStringLiteral("+7 900"));
    modern.SetUnicodeString(QStringLiteral("city"), QStringLiteral("Тверь"));
    // A metro absent from stations_mos.txt still appears as the editable box's text.
    modern.SetUnicodeString(QStringLiteral("metro"), QStringLiteral("Нигде"));
    modern.SetUnicodeString(QStringLiteral("entranceNumber"), QStringLiteral("5"));
    modern.SetInt(QStringLiteral("floorNumber"), 7);
    // Lift code 2 in a root is shown at index 1.
    modern.SetInt(QStringLiteral("liftType"), 2);
    const QString modernPath = m_dir.filePath(QStringLiteral("modern.tvp"));
    QVERIFY(DDValFile::Save(modernPath, QStringLiteral("scene"), &modern));

    ValDir old(nullptr, QStringLiteral("root"));
    // The old project keeps its values only in Options. Its liftType 2 is expected to show at
    // index 2, against index 1 for the same 2 in modern's root.
    ValDir* oldOptions = old.NewDir(QStringLiteral("Options"));
    oldOptions->SetUnicodeString(QStringLiteral("customer"), QStringLiteral("Старый"));
    oldOptions->SetUnicodeString(QStringLiteral("email"), QStringLiteral("old@example.org"));
    oldOptions->SetInt(QStringLiteral("entranceNumber"), 3);
    oldOptions->SetInt(QStringLiteral("liftType"), 2);
    oldOptions->SetUnicodeString(QStringLiteral("customerAdditionalInfo"), QStringLiteral("Код 12"));
    // Texts of older files may be 8-bit.
    oldOptions->SetString(QStringLiteral("street"), QStringLiteral("Lenina"));
    const QString oldPath = m_dir.filePath(QStringLiteral("old.tvp"));
    QVERIFY(DDValFile::Save(oldPath, QStringLiteral("scene"), &old));

    // A loadable project with none of the pasted values.
    ValDir bare(nullptr, QStringLiteral("root"));
    const QString barePath = m_dir.filePath(QStringLiteral("bare.tvp"));
    QVERIFY(DDValFile::Save(barePath, QStringLiteral("scene"), &bare));
    const QString brokenPath = m_dir.filePath(QStringLiteral("broken.tvp"));
    QFile broken(brokenPath);
    QVERIFY(broken.open(QIODevice::WriteOnly));
    // Bytes that DDValFile cannot load as a project.
    broken.write("ddval garbage");
    broken.close();

    Project project;
    const QByteArray before = ProjectBytes(&project.root);
    // Passing this as the chooser is what enables the paste button.
    ProjectOptionsDialog dialog(nullptr, project.options, this);
    project.Take(dialog);

    QVERIFY(Child<QPushButton>(&dialog, "pasteFromOtherProjectButton")->isEnabled());
    // m_chosen is empty after init: the dialog asks for "Мои проекты" with its caption, gets no
    // file and changes no field.
    Child<QPushButton>(&dialog, "pasteFromOtherProjectButton")->click();
    QCOMPARE(m_folder, QStringLiteral("Мои проекты"));
    QCOMPARE(m_caption, QStringLiteral("Выберите проект для импорта данных"));
    QCOMPARE(Child<QLineEdit>(&dialog, "customer")->text(), QString());

    m_chosen = modernPath;
    Child<QPushButton>(&dialog, "pasteFromOtherProjectButton")->click();
    QCOMPARE(Child<QLineEdit>(&dialog, "customer")->text(), QStringLiteral("Иванов Иван"));
    QCOMPARE(Child<QLineEdit>(&dialog, "phoneNumber")->text(), QStringLiteral("+7 900"));
    QCOMPARE(Child<QComboBox>(&dialog, "city")->currentIndex(), 0);
    QCOMPARE(Child<QComboBox>(&dialog, "metro")->currentText(), QStringLiteral("Нигде"));
    QCOMPARE(Child<QSpinBox>(&dialog, "entranceNumber")->value(), 5);
    QCOMPARE(Child<QSpinBox>(&dialog, "floorNumber")->value(), 7);
    QCOMPARE(Child<QComboBox>(&dialog, "liftType")->currentIndex(), 1);

    // A file that fails to load and a file without values both leave every field as the modern
    // paste set it.
    for (const QString& path : { brokenPath, barePath }) {
        m_chosen = path;
        Child<QPushButton>(&dialog, "pasteFromOtherProjectButton")->click();
        QCOMPARE(Child<QLineEdit>(&dialog, "customer")->text(), QStringLiteral("Иванов Иван"));
        QCOMPARE(Child<QSpinBox>(&dialog, "floorNumber")->value(), 7);
    }

    m_chosen = oldPath;
    Child<QPushButton>(&dialog, "pasteFromOtherProjectButton")->click();
    QCOMPARE(Child<QLineEdit>(&dialog, "customer")->text(), QStringLiteral("Старый"));
    QCOMPARE(Child<QLineEdit>(&dialog, "email")->text(), QStringLiteral("old@example.org"));
    QCOMPARE(Child<QSpinBox>(&dialog, "entranceNumber")->value(), 3);
    // The old file has no floor, so the floor drops to 0 and the city to empty text: a loaded file
    // with values resets the fields it lacks, unlike bare.
    QCOMPARE(Child<QSpinBox>(&dialog, "floorNumber")->value(), 0);
    QCOMPARE(Child<QComboBox>(&dialog, "liftType")->currentIndex(), 2);
    QCOMPARE(Child<QTextEdit>(&dialog, "customerAdditionalInfo")->toPlainText(), QStringLiteral("Код 12"));
    // The 8-bit street written with SetString shows as the same text.
    QCOMPARE(Child<QLineEdit>(&dialog, "street")->text(), QStringLiteral("Lenina"));
    QCOMPARE(Child<QComboBox>(&dialog, "city")->currentText(), QString());
    // Nothing reaches the open project before OK.
    QCOMPARE(ProjectBytes(&project.root), before);
}

void TestProjectOptionsDialog::copyButtons()
{
    Project project;
    // A programVersion distinct from the uuid, so the two copies can be told apart on the
    // clipboard.
    project.options->SetUnicodeString(QStringLiteral("programVersion"), QStringLiteral("3.0.0.172"));
    ProjectOptionsDialog dialog(nullptr, project.options);
    project.Take(dialog);
    Child<QPushButton>(&dialog, "copyUuidButton")->click();
    // The clipboard holds the uuid preset by Project's constructor.
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("{0000-1111}"));
    Child<QPushButton>(&dialog, "copyProgramVersionButton")->click();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("3.0.0.172"));
}

// QTEST_MAIN finds initMain and calls it before the application object is built.
QTEST_MAIN(TestProjectOptionsDialog)
#include "test_project_options_dialog.moc"
