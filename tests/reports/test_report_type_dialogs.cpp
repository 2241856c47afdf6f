/*
 * Drives the string chooser, the report type editor and the report type manager through their real
 * widgets, answering the modal dialogs they open with a ModalAnswers script and reading their log
 * lines through LogCapture. Each test runs on a fresh temporary directory that init makes the
 * program folder, with an empty ReportTypes folder and an empty default-type setting, and cleanup
 * drops both. Report type files are written with WriteType and read back with ReportType::Load to
 * check what the dialogs stored. Widgets are reached by object name through tvp::Child, so the
 * names used here must match the forms.
 */
#include "document_language.h"
#include "log_capture.h"
#include "modal_answers.h"

#include "choose_strings_dialog.h"
#include "manage_report_types_dialog.h"
#include "program_globals.h"
#include "report_type.h"
#include "report_type_dialog.h"
#include "settings_keys.h"
#include "tvp_utils_widget.h"
#include "valdir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QtEndian>

#include <memory>

using tvp::Child;

namespace {

// Reads a list's item texts in row order, for checks made on the widget itself rather than through
// the dialog's getters.
QStringList Texts(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// Drops the selected items of source onto a row of target, as a drag from another widget ends.
void DropOn(QListWidget* source, QListWidget* target, int row)
{
    // The mime data is built from the source's selected indexes, so the caller must select the
    // rows first; the unique_ptr owns the object mimeData returns and frees it after both events
    // are sent.
    std::unique_ptr<QMimeData> data(source->model()->mimeData(source->selectionModel()->selectedIndexes()));
    // The drop point is the center of the target row, so the target must have an item at that row.
    const QPoint at = target->visualItemRect(target->item(row)).center();
    // A real drag sends a move before the drop, and the view takes its drop position from the move
    // event, so both events go to the viewport in that order.
    QDragMoveEvent move(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target->viewport(), &move);
    QDropEvent drop(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target->viewport(), &drop);
}

// Saves a fresh type from ReportType::NewType with only its name set. With no time given the file
// keeps the time it was written at; otherwise the modification time is set afterwards, which the
// manager uses to order rows newest first.
bool WriteType(const QString& path, const QString& name, const QDateTime& time = QDateTime())
{
    std::unique_ptr<ValDir> type(ReportType::NewType());
    type->SetUnicodeString(ReportType::name, name);
    if (!ReportType::Save(path, type.get()))
        return false;
    if (!time.isValid())
        return true;
    QFile file(path);
    // setFileTime needs an open file; ReadWrite opens it without truncating what Save wrote.
    return file.open(QIODevice::ReadWrite) && file.setFileTime(time, QFileDevice::FileModificationTime);
}

} // namespace

// The string chooser, the report type editor and the report type manager on the real dialogs.
class TestReportTypeDialogs : public QObject
{
    Q_OBJECT

public:
    // Runs before the application object exists; test mode sends standard locations to test paths,
    // and the organization and application names decide where stored data goes, so the tests stay
    // away from the user's own data.
    static void initMain()
    {
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName(QStringLiteral("Tovel"));
        QCoreApplication::setApplicationName(QStringLiteral("TovelReportTypeDialogsTest"));
    }

private Q_SLOTS:
    void init();
    void cleanup();
    void chooserMovesAndActivation();
    void chooserDragsInsideAListOnly();
    void editorForm();
    void editorNewTypeWritesSeventeenKeys();
    void editorRefusedNameLeavesTreeUntouched();
    void editorColumnsAndPriceOptions();
    void editorColumnsInEnglish();
    void editorTermsTable();
    void managerFormAndDefault();
    void managerAddAsksForAPlainNewFileName();
    void managerEditShowsNewName();
    void managerFailedSaveAndDelete();

private:
    // Ends in a slash so file names can be appended directly; only valid between init and cleanup,
    // while m_dir exists.
    QString Folder() const { return m_dir->path() + QStringLiteral("/ReportTypes/"); }

    // Recreated by init for each test and removed by cleanup, so files written by one test never
    // reach the next.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestReportTypeDialogs::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The dialogs look for report types in the ReportTypes folder under g_programFolder, so
    // pointing it at the temporary directory isolates every test.
    g_programFolder = m_dir->path() + QLatin1Char('/');
    QVERIFY(QDir().mkpath(Folder()));
    // Starts each test with no default type; tests that need one write the setting themselves.
    tvp::WriteSetting(tvp::keys::DefaultReportTypeFileName, QString());
}

void TestReportTypeDialogs::cleanup()
{
    // The global is cleared before the directory goes, so it never names a deleted folder.
    g_programFolder.clear();
    m_dir.reset();
}

void TestReportTypeDialogs::chooserMovesAndActivation()
{
    ChooseStringsDialog chooser(nullptr, { QStringLiteral("a"), QStringLiteral("b") }, { QStringLiteral("c"), QStringLiteral("d") },
        QStringLiteral("Used"), QStringLiteral("Free"));
    QCOMPARE(Child<QGroupBox>(&chooser, "leftGroupBox")->title(), QStringLiteral("Used"));
    QCOMPARE(Child<QGroupBox>(&chooser, "rightGroupBox")->title(), QStringLiteral("Free"));
    // The arrow buttons carry an icon and no text.
    QVERIFY(Child<QPushButton>(&chooser, "leftButton")->text().isEmpty());
    QVERIFY(!Child<QPushButton>(&chooser, "leftButton")->icon().isNull());
    QVERIFY(!Child<QPushButton>(&chooser, "rightButton")->icon().isNull());

    // No current item: nothing moves.
    Child<QListWidget>(&chooser, "rightColumnsList")->setCurrentItem(nullptr);
    // leftButton moves the current item of the right list into the left one; with no current item
    // the left list stays a, b.
    QTest::mouseClick(Child<QPushButton>(&chooser, "leftButton"), Qt::LeftButton);
    QCOMPARE(chooser.GetLeftStrings(), QStringList({ "a", "b" }));

    // A moved string goes to the end of the other list.
    Child<QListWidget>(&chooser, "leftColumnsList")->setCurrentRow(0);
    // Row 0 of the left list is "a"; rightButton appends it to the right list, giving c, d, a.
    QTest::mouseClick(Child<QPushButton>(&chooser, "rightButton"), Qt::LeftButton);
    QCOMPARE(chooser.GetLeftStrings(), QStringList({ "b" }));
    QCOMPARE(chooser.GetRightStrings(), QStringList({ "c", "d", "a" }));
    Child<QListWidget>(&chooser, "rightColumnsList")->setCurrentRow(0);
    // Row 0 of the right list is now "c", so the left list becomes b, c and the right one d, a.
    QTest::mouseClick(Child<QPushButton>(&chooser, "leftButton"), Qt::LeftButton);
    QCOMPARE(chooser.GetLeftStrings(), QStringList({ "b", "c" }));

    // Activating an item moves the current item of its list across.
    chooser.show();
    // Key events reach a list only once the window is shown and exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));
    Child<QListWidget>(&chooser, "rightColumnsList")->setCurrentRow(1);
    Child<QListWidget>(&chooser, "rightColumnsList")->setFocus();
    // The right list holds d, a; Return activates row 1, so "a" is appended to the left list,
    // giving b, c, a.
    QTest::keyClick(Child<QListWidget>(&chooser, "rightColumnsList"), Qt::Key_Return);
    QCOMPARE(chooser.GetLeftStrings(), QStringList({ "b", "c", "a" }));
    Child<QListWidget>(&chooser, "leftColumnsList")->setCurrentRow(0);
    Child<QListWidget>(&chooser, "leftColumnsList")->setFocus();
    // Row 0 of the left list is "b": the left list becomes c, a and the right list d, b.
    QTest::keyClick(Child<QListWidget>(&chooser, "leftColumnsList"), Qt::Key_Return);
    QCOMPARE(chooser.GetLeftStrings(), QStringList({ "c", "a" }));
    QCOMPARE(chooser.GetRightStrings(), QStringList({ "d", "b" }));

    // Both lists and both titles empty: OK still accepts and the result is empty.
    ChooseStringsDialog empty(nullptr, {}, {}, QString(), QString());
    QTest::mouseClick(Child<QDialogButtonBox>(&empty, "buttonBox")->button(QDialogButtonBox::Ok), Qt::LeftButton);
    QCOMPARE(empty.result(), int(QDialog::Accepted));
    QVERIFY(empty.GetLeftStrings().isEmpty());
}

void TestReportTypeDialogs::chooserDragsInsideAListOnly()
{
    ChooseStringsDialog chooser(nullptr, { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") },
        { QStringLiteral("x") }, QString(), QString());
    // InternalMove on both lists lets a drag reorder within one list only.
    QCOMPARE(Child<QListWidget>(&chooser, "leftColumnsList")->dragDropMode(), QAbstractItemView::InternalMove);
    QCOMPARE(Child<QListWidget>(&chooser, "rightColumnsList")->dragDropMode(), QAbstractItemView::InternalMove);
    // With overwrite mode off a drop inserts between rows instead of replacing the row under it.
    QVERIFY(!Child<QListWidget>(&chooser, "rightColumnsList")->dragDropOverwriteMode());
    // Sorting stays off so the order the user builds is the order returned.
    QVERIFY(!Child<QListWidget>(&chooser, "leftColumnsList")->isSortingEnabled());
    chooser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));

    // A drop from the other list is refused: no item changes list.
    Child<QListWidget>(&chooser, "rightColumnsList")->setCurrentRow(0);
    // setCurrentRow also selects "x", which is what DropOn carries over.
    DropOn(Child<QListWidget>(&chooser, "rightColumnsList"), Child<QListWidget>(&chooser, "leftColumnsList"), 0);
    QCOMPARE(Texts(Child<QListWidget>(&chooser, "leftColumnsList")), QStringList({ "a", "b", "c" }));
    QCOMPARE(Texts(Child<QListWidget>(&chooser, "rightColumnsList")), QStringList({ "x" }));

    // Inside the list the model moves the row, as an internal move does.
    QVERIFY(Child<QListWidget>(&chooser, "leftColumnsList")->model()->moveRow(QModelIndex(), 2, QModelIndex(), 0));
    QCOMPARE(chooser.GetLeftStrings(), QStringList({ "c", "a", "b" }));
}

void TestReportTypeDialogs::editorForm()
{
    // MakeNewReportType supplies the defaults read back below: name NewReportType, left alignment,
    // height 100 and every check box off.
    std::unique_ptr<ValDir> type(ManageReportTypesDialog::MakeNewReportType());
    // The third argument holds the names the edited type may not take; empty here.
    ReportTypeDialog editor(nullptr, type.get(), {});
    QCOMPARE(editor.windowTitle(), QStringLiteral("Edit report type"));
    QCOMPARE(editor.size(), QSize(504, 572));
    // findChild returns null, so no price options button is on the form.
    QVERIFY(!editor.findChild<QPushButton*>(QStringLiteral("callPriceDialogButton")));
    QCOMPARE(Child<QLineEdit>(&editor, "nameEdit")->text(), QStringLiteral("NewReportType"));
    QCOMPARE(Child<QComboBox>(&editor, "shotAlign")->count(), 3);
    QCOMPARE(Child<QComboBox>(&editor, "shotAlign")->currentText(), QStringLiteral("Left"));
    QCOMPARE(Child<QSpinBox>(&editor, "shotHeight")->value(), 100);
    QCOMPARE(Child<QSpinBox>(&editor, "shotHeight")->singleStep(), 100);
    QCOMPARE(Child<QSpinBox>(&editor, "shotHeight")->maximum(), 1000);
    for (QCheckBox* box : editor.findChildren<QCheckBox*>())
        QVERIFY2(!box->isChecked(), qPrintable(box->objectName()));

    // The tab order of the form, the removed button left out.
    const QStringList order = { "nameEdit", "reportTitle", "showShot", "shotAlign", "additionalText", "shotHeight",
        "showOrderNumber", "showDesigner", "showCustomerInfo", "showProjNotes", "showRoomSize", "showReportTable",
        "callTableColumnsButton", "enableHtmlForAdditionalText" };
    QStringList chain;
    QWidget* w = Child<QLineEdit>(&editor, "nameEdit");
    // Walks the focus chain from the name edit for at most 200 steps, so a chain that never
    // reaches every name still ends; each listed name is kept at its first appearance and all
    // other widgets are passed over.
    for (int i = 0; i < 200 && chain.size() < order.size(); ++i, w = w->nextInFocusChain()) {
        if (order.contains(w->objectName()) && !chain.contains(w->objectName()))
            chain << w->objectName();
    }
    QCOMPARE(chain, order);

    // The screenshot widgets follow the check box.
    QVERIFY(!Child<QComboBox>(&editor, "shotAlign")->isEnabled());
    QVERIFY(!Child<QLabel>(&editor, "shotHeightLabel")->isEnabled());
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    // The click lands 4 pixels in from the check box's left edge at its vertical middle, on the
    // box itself.
    QTest::mouseClick(Child<QCheckBox>(&editor, "showShot"), Qt::LeftButton, {},
        QPoint(4, Child<QCheckBox>(&editor, "showShot")->height() / 2));
    QVERIFY(Child<QCheckBox>(&editor, "showShot")->isChecked());
    QVERIFY(Child<QComboBox>(&editor, "shotAlign")->isEnabled());
    QVERIFY(Child<QSpinBox>(&editor, "shotHeight")->isEnabled());
    QVERIFY(Child<QLabel>(&editor, "shotAlignLabel")->isEnabled());
    QVERIFY(Child<QLabel>(&editor, "shotHeightLabel")->isEnabled());
}

void TestReportTypeDialogs::editorNewTypeWritesSeventeenKeys()
{
    std::unique_ptr<ValDir> type(ManageReportTypesDialog::MakeNewReportType());
    // A 4-byte factor counts as missing and goes back as the 8 bytes of 1.0.
    type->SetBinary(ReportType::priceCoef, QByteArray(4, '\1'));
    // Keys the editor does not own stay as they are.
    type->SetUnicodeString(ReportType::orgName, QStringLiteral("ООО Мебель"));
    // The one taken name differs from NewReportType, so OK is accepted.
    ReportTypeDialog editor(nullptr, type.get(), { QStringLiteral("Другой") });
    QTest::mouseClick(Child<QDialogButtonBox>(&editor, "buttonBox")->button(QDialogButtonBox::Ok), Qt::LeftButton);
    QCOMPARE(editor.result(), int(QDialog::Accepted));

    // Seventeen keys: every key the editor writes when OK is pressed, each present even when its
    // control was never touched.
    const QStringList keys = { "name", "reportTitle", "showShot", "shotAlign", "shotHeight", "showOrderNumber",
        "showDesigner", "showCustomerInfo", "showProjNotes", "showRoomSize", "showReportTable", "tableColumns",
        "priceCoef", "roundType", "termsTable", "enableHtmlForAdditionalText", "additionalText" };
    // orgName is dropped before comparing since the editor leaves it alone; both lists are sorted
    // so key order does not matter.
    QStringList names = type->GetValueNames();
    names.removeAll(QStringLiteral("orgName"));
    std::sort(names.begin(), names.end());
    QStringList expected = keys;
    std::sort(expected.begin(), expected.end());
    QCOMPARE(names, expected);
    QCOMPARE(type->GetUnicodeString(ReportType::orgName, QString()), QStringLiteral("ООО Мебель"));
    QCOMPARE(type->GetUnicodeString(ReportType::name, QString()), QStringLiteral("NewReportType"));
    // The default "x" would come back for a missing key, so the empty result shows the key was
    // written with an empty value.
    QCOMPARE(type->GetUnicodeString(ReportType::tableColumns, QStringLiteral("x")), QString());
    QCOMPARE(type->GetInt(ReportType::shotHeight, 0), 100);
    // A default of -1 tells a missing key from a stored 0.
    QCOMPARE(type->GetInt(ReportType::roundType, -1), 0);
    // Nineteen separators join twenty empty fields, the ten rows by two columns of the terms
    // table.
    QCOMPARE(type->GetUnicodeString(ReportType::termsTable, QString()), QString(19, QLatin1Char('|')));
    const QByteArray coef = type->GetBinary(ReportType::priceCoef);
    QCOMPARE(coef.size(), 8);
    // The factor is eight bytes holding a little-endian double, here 1.0.
    QCOMPARE(qFromLittleEndian<double>(coef.constData()), 1.0);
    // The stored value types are checked as well as the values.
    QCOMPARE(type->GetValue(QStringLiteral("showShot")).type, int(ValBool));
    QCOMPARE(type->GetValue(QStringLiteral("additionalText")).type, int(ValUnicodeString));
}

void TestReportTypeDialogs::editorRefusedNameLeavesTreeUntouched()
{
    std::unique_ptr<ValDir> type(ManageReportTypesDialog::MakeNewReportType());
    type->SetUnicodeString(ReportType::reportTitle, QStringLiteral("Старый заголовок"));
    // Snapshot of the key names, to prove a refused OK writes no key.
    const QStringList before = type->GetValueNames();
    // The taken names include an empty string, which matters for the second editor below.
    ReportTypeDialog editor(nullptr, type.get(), { QStringLiteral("Занято"), QString() });
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    // The name equals a taken one exactly, so OK is refused.
    Child<QLineEdit>(&editor, "nameEdit")->setText(QStringLiteral("Занято"));
    Child<QLineEdit>(&editor, "reportTitle")->setText(QStringLiteral("Новый заголовок"));
    Child<QCheckBox>(&editor, "showDesigner")->setChecked(true);

    ModalAnswers script;
    // Answers the next message box with its default button and records its text.
    script.Box();
    QTest::mouseClick(Child<QDialogButtonBox>(&editor, "buttonBox")->button(QDialogButtonBox::Ok), Qt::LeftButton);
    QVERIFY(script.Done());
    QCOMPARE(script.boxTexts, QStringList({ "Тип отчета с таким названием уже существует." }));
    // After the refusal the editor stays open with focus back on the name, and neither the title
    // nor any other key was written to the type.
    QVERIFY(editor.isVisible());
    QCOMPARE(editor.focusWidget(), Child<QLineEdit>(&editor, "nameEdit"));
    QCOMPARE(type->GetValueNames(), before);
    QCOMPARE(type->GetUnicodeString(ReportType::reportTitle, QString()), QStringLiteral("Старый заголовок"));

    // Cancel writes nothing either: keys and name are as they were before the editor opened.
    QTest::mouseClick(Child<QDialogButtonBox>(&editor, "buttonBox")->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    QCOMPARE(editor.result(), int(QDialog::Rejected));
    QCOMPARE(type->GetValueNames(), before);
    QCOMPARE(type->GetUnicodeString(ReportType::name, QString()), QStringLiteral("NewReportType"));

    // The name differs only in letter case: accepted. An empty name is taken when another type
    // has it too.
    ReportTypeDialog second(nullptr, type.get(), { QStringLiteral("Занято"), QString() });
    // "занято" matches "Занято" only when letter case is ignored, and the comparison here does not
    // ignore it.
    Child<QLineEdit>(&second, "nameEdit")->setText(QStringLiteral("занято"));
    QTest::mouseClick(Child<QDialogButtonBox>(&second, "buttonBox")->button(QDialogButtonBox::Ok), Qt::LeftButton);
    QCOMPARE(second.result(), int(QDialog::Accepted));
    QCOMPARE(type->GetUnicodeString(ReportType::name, QString()), QStringLiteral("занято"));
}

// In English the chosen columns read in English, whatever language the type was saved in; OK
// stores them as the Russian program reads them, a title of no column as it was.
void TestReportTypeDialogs::editorColumnsInEnglish()
{
    // The scope guard puts Russian back even when a failed QCOMPARE returns early, so later tests
    // see the default language.
    fixture::UseDocumentLanguage(tvp::Language::English);
    const auto restore = qScopeGuard([] { fixture::UseDocumentLanguage(tvp::Language::Russian); });
    std::unique_ptr<ValDir> type(ManageReportTypesDialog::MakeNewReportType());
    // One Russian title, one title of no column and one English title, stored together.
    type->SetUnicodeString(ReportType::tableColumns, QStringLiteral("Цена|Своя|Quantity"));
    ReportTypeDialog editor(nullptr, type.get(), {});
    // Shown in English: "Цена" becomes "Price", "Своя" stays as it is, "Quantity" is already
    // English.
    QCOMPARE(editor.GetTableColumns(), QStringList({ "Price", "Своя", "Quantity" }));
    QVERIFY(!ReportTypeDialog::TableColumnTitles().contains(QStringLiteral("Цена")));
    QVERIFY(ReportTypeDialog::TableColumnTitles().contains(QStringLiteral("Price")));
    QTest::mouseClick(Child<QDialogButtonBox>(&editor, "buttonBox")->button(QDialogButtonBox::Ok), Qt::LeftButton);
    QCOMPARE(editor.result(), int(QDialog::Accepted));
    // Stored titles are Russian: "Price" goes back to "Цена" and "Quantity" to "Количество", while
    // "Своя" is kept unchanged.
    QCOMPARE(type->GetUnicodeString(ReportType::tableColumns, QString()), QStringLiteral("Цена|Своя|Количество"));
}

void TestReportTypeDialogs::editorColumnsAndPriceOptions()
{
    std::unique_ptr<ValDir> type(ManageReportTypesDialog::MakeNewReportType());
    // A title that is none of the eleven stays chosen.
    type->SetUnicodeString(ReportType::tableColumns, QStringLiteral("Цена|Своя"));
    ReportTypeDialog editor(nullptr, type.get(), {});
    QCOMPARE(editor.GetTableColumns(), QStringList({ "Цена", "Своя" }));
    // The eleven titles in their fixed order; the chooser offers them in this order too.
    QCOMPARE(ReportTypeDialog::TableColumnTitles(),
        QStringList({ "Шифр", "Расстановка", "Материал", "Название", "Ширина", "Высота", "Глубина", "Цена", "Количество",
            "Метка", "Стоимость" }));

    QStringList offered;
    QString title;
    ModalAnswers script;
    // The callback runs while the chooser is open modally, started by the click below.
    script.Then([&](QWidget* w) {
        auto* chooser = qobject_cast<ChooseStringsDialog*>(w);
        QVERIFY(chooser);
        title = chooser->windowTitle();
        // The offered list is the eleven titles minus those chosen, in fixed order: "Цена" is left
        // out and "Своя", being none of the eleven, is never offered.
        offered = chooser->GetRightStrings();
        QCOMPARE(chooser->GetLeftStrings(), QStringList({ "Цена", "Своя" }));
        QCOMPARE(Child<QGroupBox>(chooser, "leftGroupBox")->title(), QStringLiteral("Используемые столбцы"));
        QCOMPARE(Child<QGroupBox>(chooser, "rightGroupBox")->title(), QStringLiteral("Возможные столбцы"));
        // Row 0 of the offered list is "Шифр", which joins the chosen list: Цена, Своя, Шифр.
        Child<QListWidget>(chooser, "rightColumnsList")->setCurrentRow(0);
        Child<QPushButton>(chooser, "leftButton")->click();
        // Row 1 of the chosen list is "Своя", sent back, leaving Цена, Шифр.
        Child<QListWidget>(chooser, "leftColumnsList")->setCurrentRow(1);
        Child<QPushButton>(chooser, "rightButton")->click();
        chooser->accept();
    });
    QTest::mouseClick(Child<QPushButton>(&editor, "callTableColumnsButton"), Qt::LeftButton);
    QVERIFY(script.Done());
    QCOMPARE(title, QStringLiteral("Выберите столбцы отчетной таблицы"));
    QCOMPARE(offered, QStringList({ "Шифр", "Расстановка", "Материал", "Название", "Ширина", "Высота", "Глубина",
                          "Количество", "Метка", "Стоимость" }));
    QCOMPARE(editor.GetTableColumns(), QStringList({ "Цена", "Шифр" }));

    // The price options form exists, though no button leads to it.
    ModalAnswers prices;
    QString priceTitle;
    double shown = 0;
    int rounding = -1;
    prices.Then([&](QWidget* w) {
        priceTitle = w->windowTitle();
        auto* spin = w->findChild<QDoubleSpinBox*>(QStringLiteral("otherPriceCoefSpinBox"));
        auto* box = w->findChild<QComboBox*>(QStringLiteral("otherRoundTypeBox"));
        QVERIFY(spin && box);
        shown = spin->value();
        rounding = box->currentIndex();
        spin->setValue(1.105);
        box->setCurrentIndex(2);
        static_cast<QDialog*>(w)->accept();
    });
    // The slot is called by name since no button reaches it; invokeMethod returns false if no such
    // slot exists.
    QVERIFY(QMetaObject::invokeMethod(&editor, "on_callPriceDialogButton_clicked"));
    QVERIFY(prices.Done());
    QCOMPARE(priceTitle, QStringLiteral("Price options"));
    // The form starts from the stored factor 1.0 and rounding index 0.
    QCOMPARE(shown, 1.0);
    QCOMPARE(rounding, 0);
    // accept() stores the edited values into the type just as OK does.
    editor.accept();
    QCOMPARE(type->GetUnicodeString(ReportType::tableColumns, QString()), QStringLiteral("Цена|Шифр"));
    QCOMPARE(type->GetInt(ReportType::roundType, 0), 2);
    // ReadPriceCoef reads the stored factor back as a double.
    QCOMPARE(ReportType::ReadPriceCoef(type.get()), 1.105);
}

void TestReportTypeDialogs::editorTermsTable()
{
    std::unique_ptr<ValDir> type(ManageReportTypesDialog::MakeNewReportType());
    // Two fields are stored; GetTerms pads them to twenty, the ten rows by two columns of the
    // table.
    type->SetUnicodeString(ReportType::termsTable, QStringLiteral("*|Под заказ"));
    ReportTypeDialog editor(nullptr, type.get(), {});
    QCOMPARE(editor.GetTerms().size(), 20);

    // Cancel keeps the list, and the list is logged all the same.
    {
        // The log capture and the script live in this block, so they end before the second run of
        // the table.
        LogCapture log;
        ModalAnswers script;
        script.Then([](QWidget* w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("Таблица сроков выполнения"));
            QCOMPARE(w->size(), QSize(600, 400));
            auto* table = w->findChild<QTableWidget*>();
            QVERIFY(table);
            // Row r shows fields 2r and 2r+1 of the terms list, so row 0 holds "*" and "Под
            // заказ".
            QCOMPARE(table->rowCount(), 10);
            QCOMPARE(table->columnCount(), 2);
            QCOMPARE(table->horizontalHeaderItem(0)->text(), QStringLiteral("Пометка позиции"));
            QCOMPARE(table->horizontalHeaderItem(1)->text(), QStringLiteral("Текст сноски"));
            // Counted as people count them; Tab goes on to the buttons, the arrows between cells.
            QCOMPARE(table->verticalHeaderItem(0)->text(), QStringLiteral("1"));
            QCOMPARE(table->verticalHeaderItem(9)->text(), QStringLiteral("10"));
            QVERIFY(!table->tabKeyNavigation());
            QCOMPARE(table->item(0, 1)->text(), QStringLiteral("Под заказ"));
            // Empty cells carry no item at all, so the test creates one to type into.
            QVERIFY(!table->item(1, 0));
            // The edit to row 1 is cancelled, so field 2 stays empty below.
            table->setItem(1, 0, new QTableWidgetItem(QStringLiteral("**")));
            w->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
        });
        QTest::mouseClick(Child<QPushButton>(&editor, "termsButton"), Qt::LeftButton);
        QVERIFY(script.Done());
        QVERIFY(log.Has(QStringLiteral("terms:")));
        // Fields 0 to 2 are "*", "Под заказ" and "", so "**" was not kept.
        QCOMPARE(editor.GetTerms().mid(0, 3), QStringList({ "*", "Под заказ", "" }));
    }

    // A "|" in a cell is refused; the table stays open until it is gone.
    ModalAnswers script;
    // Kept outside the callback so the cell can be edited again after the refusal.
    QTableWidget* table = nullptr;
    script.Then([&](QWidget* w) {
        table = w->findChild<QTableWidget*>();
        // Row 2, column 1 maps to field 5 of the terms list.
        table->setItem(2, 1, new QTableWidgetItem(QStringLiteral("a|b")));
        w->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        // The refusal came and went: the dialog is still open.
        QVERIFY(w->isVisible());
        table->item(2, 1)->setText(QStringLiteral("14 дней"));
        w->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    QString refusal;
    // Answers the refusal box with Ok and keeps its text in refusal.
    script.Box(QMessageBox::Ok, &refusal);
    QTest::mouseClick(Child<QPushButton>(&editor, "termsButton"), Qt::LeftButton);
    QVERIFY(script.Done());
    // The row as the table numbers it.
    QVERIFY2(refusal.contains(QStringLiteral("(строка 3)")), qPrintable(refusal));
    QCOMPARE(script.boxTexts.size(), 1);
    QVERIFY(script.boxTexts.first().contains(QLatin1Char('|')));
    const QStringList terms = editor.GetTerms();
    QCOMPARE(terms.size(), 20);
    // Fields 0 and 1 come from the stored value, 2 to 4 are empty and field 5 is the cell fixed
    // after the refusal.
    QCOMPARE(terms.mid(0, 6), QStringList({ "*", "Под заказ", "", "", "", "14 дней" }));
    editor.accept();
    // Nineteen separators, so all twenty fields are stored even when most are empty.
    QCOMPARE(type->GetUnicodeString(ReportType::termsTable, QString()).count(QLatin1Char('|')), 19);
}

void TestReportTypeDialogs::managerFormAndDefault()
{
    // The second file is a day newer, which puts it first in the manager.
    const QDateTime base(QDate(2025, 5, 1), QTime(10, 0));
    QVERIFY(WriteType(Folder() + QStringLiteral("old.tvr"), QStringLiteral("Старый"), base));
    QVERIFY(WriteType(Folder() + QStringLiteral("new.tvr"), QStringLiteral("Новый"), base.addDays(1)));
    // A file in the folder that is not a report type, which the manager must skip.
    QFile damaged(Folder() + QStringLiteral("bad.tvr"));
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a report type");
    damaged.close();
    // The setting names a base name with no file behind it.
    tvp::WriteSetting(tvp::keys::DefaultReportTypeFileName, QStringLiteral("gone"));

    // Created before the manager so the skip logged while loading is caught.
    LogCapture log;
    ManageReportTypesDialog manager(nullptr);
    QCOMPARE(manager.windowTitle(), QStringLiteral("Report types"));
    QCOMPARE(manager.size(), QSize(669, 311));
    // No column without a title.
    QCOMPARE(Child<QTreeWidget>(&manager, "treeWidget")->columnCount(), 3);
    QCOMPARE(Child<QTreeWidget>(&manager, "treeWidget")->headerItem()->text(0), QStringLiteral("Name"));
    QCOMPARE(Child<QTreeWidget>(&manager, "treeWidget")->headerItem()->text(1), QStringLiteral("File"));
    QCOMPARE(Child<QTreeWidget>(&manager, "treeWidget")->headerItem()->text(2), QStringLiteral("Default"));
    QVERIFY(!Child<QTreeWidget>(&manager, "treeWidget")->rootIsDecorated());
    for (QPushButton* b : { Child<QPushButton>(&manager, "addButton"), Child<QPushButton>(&manager, "delButton"),
             Child<QPushButton>(&manager, "editButton") })
        QVERIFY2(!b->icon().isNull(), qPrintable(b->objectName()));
    QVERIFY(Child<QPushButton>(&manager, "exitButton")->isDefault());
    QVERIFY(log.Has(QStringLiteral("bad.tvr")));

    // Newest first; the setting names no file, so the first row stands in and the setting stays.
    QCOMPARE(Child<QTreeWidget>(&manager, "treeWidget")->topLevelItemCount(), 2);
    QCOMPARE(manager.GetRow(0)->text(0), QStringLiteral("Новый"));
    QCOMPARE(manager.GetRow(0)->text(1), QStringLiteral("new.tvr"));
    QCOMPARE(manager.GetRow(0)->checkState(2), Qt::Checked);
    QCOMPARE(manager.GetRow(1)->checkState(2), Qt::Unchecked);
    // The first row stands in as default while the stored setting still reads "gone".
    QCOMPARE(manager.GetDefaultReportTypeFileName(), QStringLiteral("new"));
    QCOMPARE(tvp::ReadSetting(tvp::keys::DefaultReportTypeFileName).toString(), QStringLiteral("gone"));

    manager.show();
    QVERIFY(QTest::qWaitForWindowExposed(&manager));
    // The file left out is named under the list, with why, as long as the dialog is open.
    const QLabel* skipped = manager.findChild<QLabel*>(QStringLiteral("skippedReportTypes"));
    QVERIFY(skipped && skipped->isVisible());
    QVERIFY2(skipped->text().contains(QStringLiteral("\nbad.tvr — файл повреждён или это не файл программы")),
        qPrintable(skipped->text()));
    // The label's top is at or below the tree's bottom edge.
    QVERIFY(skipped->geometry().top() >= Child<QTreeWidget>(&manager, "treeWidget")->geometry().bottom());
    // Deleting the default row is refused, even when only the fallback checked it.
    Child<QTreeWidget>(&manager, "treeWidget")->setCurrentItem(manager.GetRow(0));
    {
        ModalAnswers script;
        script.Box();
        QTest::mouseClick(Child<QPushButton>(&manager, "delButton"), Qt::LeftButton);
        QVERIFY(script.Done());
        QCOMPARE(script.boxTexts, QStringList({ "Unable to delete default report type." }));
        QCOMPARE(Child<QTreeWidget>(&manager, "treeWidget")->topLevelItemCount(), 2);
        QVERIFY(QFile::exists(Folder() + QStringLiteral("new.tvr")));
    }

    // The Default column acts as radio buttons and writes the setting.
    const auto clickDefault = [&](int row) {
        QTreeWidgetItem* item = manager.GetRow(row);
        const QRect rect = Child<QTreeWidget>(&manager, "treeWidget")->visualItemRect(item);
        const int x = Child<QTreeWidget>(&manager, "treeWidget")->header()->sectionViewportPosition(2) + 3;
        QTest::mouseClick(Child<QTreeWidget>(&manager, "treeWidget")->viewport(), Qt::LeftButton, {},
            QPoint(x + 5, rect.center().y()));
    };
    // Row 1 is "old": it becomes checked, row 0 loses its mark and the setting is written as
    // "old".
    clickDefault(1);
    QCOMPARE(manager.GetRow(0)->checkState(2), Qt::Unchecked);
    QCOMPARE(manager.GetRow(1)->checkState(2), Qt::Checked);
    QCOMPARE(tvp::ReadSetting(tvp::keys::DefaultReportTypeFileName).toString(), QStringLiteral("old"));
    // Clicking the checked row again leaves it checked; a default can only move, never be cleared.
    clickDefault(1);
    QCOMPARE(manager.GetRow(1)->checkState(2), Qt::Checked);
    // A click in another column changes nothing.
    QVERIFY(QMetaObject::invokeMethod(&manager, "on_treeWidget_itemClicked", Q_ARG(QTreeWidgetItem*, manager.GetRow(0)), Q_ARG(int, 0)));
    QCOMPARE(manager.GetRow(1)->checkState(2), Qt::Checked);

    // Now the other row can go, after the question.
    Child<QTreeWidget>(&manager, "treeWidget")->setCurrentItem(manager.GetRow(0));
    {
        ModalAnswers script;
        // Answering No keeps both rows and the file.
        script.Box(QMessageBox::No);
        QTest::mouseClick(Child<QPushButton>(&manager, "delButton"), Qt::LeftButton);
        QVERIFY(script.Done());
        QCOMPARE(script.boxTexts, QStringList({ "Are you sure for deleting report type stored in file \"new.tvr\"?" }));
        QCOMPARE(Child<QTreeWidget>(&manager, "treeWidget")->topLevelItemCount(), 2);
    }
    {
        ModalAnswers script;
        // Answering Yes removes the row and the file.
        script.Box(QMessageBox::Yes);
        QTest::mouseClick(Child<QPushButton>(&manager, "delButton"), Qt::LeftButton);
        QVERIFY(script.Done());
        QCOMPARE(Child<QTreeWidget>(&manager, "treeWidget")->topLevelItemCount(), 1);
        QVERIFY(!QFile::exists(Folder() + QStringLiteral("new.tvr")));
    }

    // A new manager finds the setting's row.
    ManageReportTypesDialog again(nullptr);
    QCOMPARE(again.GetRow(0)->checkState(2), Qt::Checked);
    QCOMPARE(again.GetDefaultReportTypeFileName(), QStringLiteral("old"));
}

void TestReportTypeDialogs::managerAddAsksForAPlainNewFileName()
{
    // The existing type has the name a new type starts with, which the editor below refuses.
    QVERIFY(WriteType(Folder() + QStringLiteral("taken.tvr"), QStringLiteral("NewReportType")));
    ManageReportTypesDialog manager(nullptr);
    manager.show();
    QVERIFY(QTest::qWaitForWindowExposed(&manager));

    // Cancel at the question: nothing.
    {
        ModalAnswers script;
        // Rejecting the file name question adds nothing.
        script.Reject();
        QTest::mouseClick(Child<QPushButton>(&manager, "addButton"), Qt::LeftButton);
        QVERIFY(script.Done());
        QCOMPARE(Child<QTreeWidget>(&manager, "treeWidget")->topLevelItemCount(), 1);
    }

    ModalAnswers script;
    QString label;
    QString title;
    // The first answer is an empty name, which brings the "File name required" box.
    script.Then([&](QWidget* w) {
        auto* input = qobject_cast<QInputDialog*>(w);
        QVERIFY(input);
        title = input->windowTitle();
        label = input->labelText();
        input->setTextValue(QString());
        input->accept();
    });
    script.Box();
    // Four names that are paths or dot names, then a name whose file exists, each followed by a
    // refusal box.
    for (const QString& bad : { QStringLiteral("../x"), QStringLiteral("a/b"), QStringLiteral("."), QStringLiteral(".."),
             QStringLiteral("taken") }) {
        script.Text(bad);
        script.Box();
    }
    script.Text(QStringLiteral("fresh"));
    QString editorTitle;
    // The editor opens for "fresh"; OK with the default name hits the existing type's name.
    script.Then([&](QWidget* w) {
        auto* editor = qobject_cast<ReportTypeDialog*>(w);
        QVERIFY(editor);
        editorTitle = editor->windowTitle();
        // The first type has the new type's name already: refused, then renamed.
        Child<QDialogButtonBox>(editor, "buttonBox")->button(QDialogButtonBox::Ok)->click();
    });
    // The duplicate-name box opens from inside the editor; once it is answered, the editor is the
    // active modal widget again and gets a new name.
    script.Then([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral("Тип отчета с таким названием уже существует."));
        box->button(QMessageBox::Ok)->click();
        auto* editor = qobject_cast<ReportTypeDialog*>(QApplication::activeModalWidget());
        QVERIFY(editor);
        Child<QLineEdit>(editor, "nameEdit")->setText(QStringLiteral("Свежий"));
        Child<QDialogButtonBox>(editor, "buttonBox")->button(QDialogButtonBox::Ok)->click();
    });
    QTest::mouseClick(Child<QPushButton>(&manager, "addButton"), Qt::LeftButton);
    // On failure the number of unused script steps is printed.
    QVERIFY2(script.Done(), qPrintable(QString::number(script.Left())));
    QCOMPARE(title, QStringLiteral("File name"));
    QCOMPARE(label, QStringLiteral("Enter filename* for storing this report type."));
    QCOMPARE(editorTitle, QStringLiteral("Crating new report type"));
    // Six boxes: empty name, the four path-like names, then the existing file.
    QCOMPARE(script.boxTexts.size(), 6);
    QCOMPARE(script.boxTexts.at(0), QStringLiteral("File name required"));
    for (int i = 1; i <= 4; ++i)
        QVERIFY2(script.boxTexts.at(i).contains(QStringLiteral("\"/\"")), qPrintable(script.boxTexts.at(i)));
    QVERIFY(script.boxTexts.at(5).contains(QStringLiteral("taken.tvr")));

    // "../x" wrote nothing outside the ReportTypes folder.
    QVERIFY(!QFile::exists(m_dir->path() + QStringLiteral("/x.tvr")));
    QCOMPARE(Child<QTreeWidget>(&manager, "treeWidget")->topLevelItemCount(), 2);
    // The new type is added at the end and is not made the default.
    ReportTypeItem* row = manager.GetRow(1);
    QCOMPARE(row->text(0), QStringLiteral("Свежий"));
    QCOMPARE(row->text(1), QStringLiteral("fresh.tvr"));
    QCOMPARE(row->checkState(2), Qt::Unchecked);
    std::unique_ptr<ValDir> saved(ReportType::Load(Folder() + QStringLiteral("fresh.tvr")));
    QVERIFY(saved);
    QCOMPARE(saved->GetUnicodeString(ReportType::name, QString()), QStringLiteral("Свежий"));
    // The saved file holds the seventeen keys the editor writes.
    QCOMPARE(saved->GetValueNames().size(), 17);

    // A cancelled editor leaves no file and no row.
    ModalAnswers cancel;
    cancel.Text(QStringLiteral("dropped"));
    // The file name is accepted and the editor is rejected, so nothing is written.
    cancel.Then([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    QTest::mouseClick(Child<QPushButton>(&manager, "addButton"), Qt::LeftButton);
    QVERIFY(cancel.Done());
    QCOMPARE(Child<QTreeWidget>(&manager, "treeWidget")->topLevelItemCount(), 2);
    QVERIFY(!QFile::exists(Folder() + QStringLiteral("dropped.tvr")));
}

void TestReportTypeDialogs::managerEditShowsNewName()
{
    QVERIFY(WriteType(Folder() + QStringLiteral("a.tvr"), QStringLiteral("Первый")));
    ManageReportTypesDialog manager(nullptr);
    manager.show();
    QVERIFY(QTest::qWaitForWindowExposed(&manager));
    // Edit with no current row does nothing.
    Child<QTreeWidget>(&manager, "treeWidget")->setCurrentItem(nullptr);
    QTest::mouseClick(Child<QPushButton>(&manager, "editButton"), Qt::LeftButton);

    Child<QTreeWidget>(&manager, "treeWidget")->setCurrentItem(manager.GetRow(0));
    ModalAnswers script;
    QString title;
    script.Then([&](QWidget* w) {
        auto* editor = qobject_cast<ReportTypeDialog*>(w);
        QVERIFY(editor);
        title = editor->windowTitle();
        QCOMPARE(Child<QLineEdit>(editor, "nameEdit")->text(), QStringLiteral("Первый"));
        Child<QLineEdit>(editor, "nameEdit")->setText(QStringLiteral("Переименован"));
        Child<QCheckBox>(editor, "showOrderNumber")->setChecked(true);
        Child<QDialogButtonBox>(editor, "buttonBox")->button(QDialogButtonBox::Ok)->click();
    });
    QTest::mouseClick(Child<QPushButton>(&manager, "editButton"), Qt::LeftButton);
    QVERIFY(script.Done());
    QCOMPARE(title, QStringLiteral("Edit report type"));
    // The row shows the new name as soon as the editor is accepted.
    QCOMPARE(manager.GetRow(0)->text(0), QStringLiteral("Переименован"));
    // The file was rewritten with both the new name and the checked box.
    std::unique_ptr<ValDir> saved(ReportType::Load(Folder() + QStringLiteral("a.tvr")));
    QVERIFY(saved);
    QCOMPARE(saved->GetUnicodeString(ReportType::name, QString()), QStringLiteral("Переименован"));
    QVERIFY(saved->GetBool(ReportType::showOrderNumber, false));

    // Enter on a row edits it too; Cancel writes nothing.
    ModalAnswers cancel;
    cancel.Then([](QWidget* w) {
        auto* editor = qobject_cast<ReportTypeDialog*>(w);
        QVERIFY(editor);
        QCOMPARE(Child<QLineEdit>(editor, "nameEdit")->text(), QStringLiteral("Переименован"));
        Child<QLineEdit>(editor, "nameEdit")->setText(QStringLiteral("Не сохранится"));
        editor->reject();
    });
    // Return on the focused tree opens the editor for the current row.
    Child<QTreeWidget>(&manager, "treeWidget")->setFocus();
    QTest::keyClick(Child<QTreeWidget>(&manager, "treeWidget"), Qt::Key_Return);
    QVERIFY(cancel.Done());
    // Reloaded from disk: the name the cancelled editor typed was not saved.
    saved.reset(ReportType::Load(Folder() + QStringLiteral("a.tvr")));
    QCOMPARE(saved->GetUnicodeString(ReportType::name, QString()), QStringLiteral("Переименован"));
}

void TestReportTypeDialogs::managerFailedSaveAndDelete()
{
    QVERIFY(WriteType(Folder() + QStringLiteral("keep.tvr"), QStringLiteral("Остается")));
    QVERIFY(WriteType(Folder() + QStringLiteral("other.tvr"), QStringLiteral("Другой")));
    // "keep" is the default, so "other" may be deleted.
    tvp::WriteSetting(tvp::keys::DefaultReportTypeFileName, QStringLiteral("keep"));

    // A file that is gone cannot be removed: the error is shown and the row stays.
    ManageReportTypesDialog manager(nullptr);
    manager.show();
    QVERIFY(QTest::qWaitForWindowExposed(&manager));
    ReportTypeItem* other = nullptr;
    // The rows are found by base name, since both files were written at nearly the same time and
    // their order is not fixed.
    for (int i = 0; i < Child<QTreeWidget>(&manager, "treeWidget")->topLevelItemCount(); ++i) {
        if (manager.GetRow(i)->m_fileBaseName == QLatin1String("other"))
            other = manager.GetRow(i);
    }
    QVERIFY(other);
    // The file is removed while the manager still lists it, so deleting it fails.
    QVERIFY(QFile::remove(Folder() + QStringLiteral("other.tvr")));
    Child<QTreeWidget>(&manager, "treeWidget")->setCurrentItem(other);
    {
        LogCapture log;
        ModalAnswers script;
        // Yes to the confirmation, then the default button on the error box.
        script.Box(QMessageBox::Yes);
        script.Box();
        QTest::mouseClick(Child<QPushButton>(&manager, "delButton"), Qt::LeftButton);
        QVERIFY(script.Done());
        QVERIFY(script.boxTexts.at(1).startsWith(QStringLiteral("Error deleting file.")));
        QVERIFY(log.Has(QStringLiteral("Error deleting file.")));
        QCOMPARE(Child<QTreeWidget>(&manager, "treeWidget")->topLevelItemCount(), 2);
    }

    // The program folder below a plain file: the new type cannot be written, and no row comes.
    QFile plain(m_dir->path() + QStringLiteral("/plain"));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    g_programFolder = m_dir->path() + QStringLiteral("/plain/");
    {
        ModalAnswers script;
        script.Text(QStringLiteral("nowhere"));
        script.Then([](QWidget* w) {
            auto* editor = qobject_cast<ReportTypeDialog*>(w);
            QVERIFY(editor);
            Child<QLineEdit>(editor, "nameEdit")->setText(QStringLiteral("Некуда"));
            Child<QDialogButtonBox>(editor, "buttonBox")->button(QDialogButtonBox::Ok)->click();
        });
        // One box reports that nowhere.tvr could not be written.
        script.Box();
        QTest::mouseClick(Child<QPushButton>(&manager, "addButton"), Qt::LeftButton);
        QVERIFY(script.Done());
        QCOMPARE(script.boxTexts.size(), 1);
        QVERIFY(script.boxTexts.first().contains(QStringLiteral("nowhere.tvr")));
        // The failed save adds no row.
        QCOMPARE(Child<QTreeWidget>(&manager, "treeWidget")->topLevelItemCount(), 2);
    }

    // An edit that cannot be written is shown too; the row keeps the edited name in memory.
    Child<QTreeWidget>(&manager, "treeWidget")->setCurrentItem(other);
    {
        // The edited type's file now lies under the plain file, so saving fails and the error
        // names other.tvr.
        ModalAnswers script;
        script.Then([](QWidget* w) {
            Child<QDialogButtonBox>(static_cast<ReportTypeDialog*>(w), "buttonBox")
                ->button(QDialogButtonBox::Ok)
                ->click();
        });
        script.Box();
        QTest::mouseClick(Child<QPushButton>(&manager, "editButton"), Qt::LeftButton);
        QVERIFY(script.Done());
        QCOMPARE(script.boxTexts.size(), 1);
        QVERIFY(script.boxTexts.first().contains(QStringLiteral("other.tvr")));
    }
}

// QTEST_MAIN builds the application, calling initMain before it, and runs every private slot as a
// test.
QTEST_MAIN(TestReportTypeDialogs)
#include "test_report_type_dialogs.moc"
