#include "log_capture.h"
#include "modal_answers.h"

#include "choose_strings_dialog.h"
#include "manage_report_types_dialog.h"
#include "program_globals.h"
#include "report_type.h"
#include "report_type_dialog.h"
#include "settings_keys.h"
#include "ui_choose_strings_dialog.h"
#include "ui_manage_report_types_dialog.h"
#include "ui_report_type_dialog.h"
#include "valdir.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QMimeData>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <memory>

namespace {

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
    std::unique_ptr<QMimeData> data(source->model()->mimeData(source->selectionModel()->selectedIndexes()));
    const QPoint at = target->visualItemRect(target->item(row)).center();
    QDragMoveEvent move(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target->viewport(), &move);
    QDropEvent drop(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target->viewport(), &drop);
}

bool WriteType(const QString& path, const QString& name, const QDateTime& time = QDateTime())
{
    std::unique_ptr<ValDir> type(ReportType::NewType());
    type->SetUnicodeString(ReportType::name, name);
    if (!ReportType::Save(path, type.get()))
        return false;
    if (!time.isValid())
        return true;
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && file.setFileTime(time, QFileDevice::FileModificationTime);
}

} // namespace

// The string chooser, the report type editor and the report type manager on the real dialogs.
class TestReportTypeDialogs : public QObject
{
    Q_OBJECT

public:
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
    void editorTermsTable();
    void managerFormAndDefault();
    void managerAddAsksForAPlainNewFileName();
    void managerEditShowsNewName();
    void managerFailedSaveAndDelete();

private:
    QString Folder() const { return m_dir->path() + QStringLiteral("/ReportTypes/"); }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestReportTypeDialogs::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    g_programFolder = m_dir->path() + QLatin1Char('/');
    QVERIFY(QDir().mkpath(Folder()));
    tvp::WriteSetting(tvp::keys::DefaultReportTypeFileName, QString());
}

void TestReportTypeDialogs::cleanup()
{
    g_programFolder.clear();
    m_dir.reset();
}

void TestReportTypeDialogs::chooserMovesAndActivation()
{
    ChooseStringsDialog chooser(nullptr, { QStringLiteral("a"), QStringLiteral("b") }, { QStringLiteral("c"), QStringLiteral("d") },
        QStringLiteral("Used"), QStringLiteral("Free"));
    Ui::ChooseStringsDialog* ui = chooser.GetUi();
    QCOMPARE(ui->leftGroupBox->title(), QStringLiteral("Used"));
    QCOMPARE(ui->rightGroupBox->title(), QStringLiteral("Free"));
    QVERIFY(ui->leftButton->text().isEmpty());
    QVERIFY(!ui->leftButton->icon().isNull());
    QVERIFY(!ui->rightButton->icon().isNull());

    // No current item: nothing moves.
    ui->rightColumnsList->setCurrentItem(nullptr);
    QTest::mouseClick(ui->leftButton, Qt::LeftButton);
    QCOMPARE(chooser.GetLeftStrings(), QStringList({ "a", "b" }));

    // A moved string goes to the end of the other list.
    ui->leftColumnsList->setCurrentRow(0);
    QTest::mouseClick(ui->rightButton, Qt::LeftButton);
    QCOMPARE(chooser.GetLeftStrings(), QStringList({ "b" }));
    QCOMPARE(chooser.GetRightStrings(), QStringList({ "c", "d", "a" }));
    ui->rightColumnsList->setCurrentRow(0);
    QTest::mouseClick(ui->leftButton, Qt::LeftButton);
    QCOMPARE(chooser.GetLeftStrings(), QStringList({ "b", "c" }));

    // Activating an item moves the current item of its list across.
    chooser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));
    ui->rightColumnsList->setCurrentRow(1);
    ui->rightColumnsList->setFocus();
    QTest::keyClick(ui->rightColumnsList, Qt::Key_Return);
    QCOMPARE(chooser.GetLeftStrings(), QStringList({ "b", "c", "a" }));
    ui->leftColumnsList->setCurrentRow(0);
    ui->leftColumnsList->setFocus();
    QTest::keyClick(ui->leftColumnsList, Qt::Key_Return);
    QCOMPARE(chooser.GetLeftStrings(), QStringList({ "c", "a" }));
    QCOMPARE(chooser.GetRightStrings(), QStringList({ "d", "b" }));

    ChooseStringsDialog empty(nullptr, {}, {}, QString(), QString());
    QTest::mouseClick(empty.GetUi()->buttonBox->button(QDialogButtonBox::Ok), Qt::LeftButton);
    QCOMPARE(empty.result(), int(QDialog::Accepted));
    QVERIFY(empty.GetLeftStrings().isEmpty());
}

void TestReportTypeDialogs::chooserDragsInsideAListOnly()
{
    ChooseStringsDialog chooser(nullptr, { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") },
        { QStringLiteral("x") }, QString(), QString());
    Ui::ChooseStringsDialog* ui = chooser.GetUi();
    QCOMPARE(ui->leftColumnsList->dragDropMode(), QAbstractItemView::InternalMove);
    QCOMPARE(ui->rightColumnsList->dragDropMode(), QAbstractItemView::InternalMove);
    QVERIFY(!ui->rightColumnsList->dragDropOverwriteMode());
    QVERIFY(!ui->leftColumnsList->isSortingEnabled());
    chooser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));

    // A drop from the other list is refused: no item changes list.
    ui->rightColumnsList->setCurrentRow(0);
    DropOn(ui->rightColumnsList, ui->leftColumnsList, 0);
    QCOMPARE(Texts(ui->leftColumnsList), QStringList({ "a", "b", "c" }));
    QCOMPARE(Texts(ui->rightColumnsList), QStringList({ "x" }));

    // Inside the list the model moves the row, as an internal move does.
    QVERIFY(ui->leftColumnsList->model()->moveRow(QModelIndex(), 2, QModelIndex(), 0));
    QCOMPARE(chooser.GetLeftStrings(), QStringList({ "c", "a", "b" }));
}

void TestReportTypeDialogs::editorForm()
{
    std::unique_ptr<ValDir> type(ManageReportTypesDialog::MakeNewReportType());
    ReportTypeDialog editor(nullptr, type.get(), {});
    Ui::ReportTypeDialog* ui = editor.GetUi();
    QCOMPARE(editor.windowTitle(), QStringLiteral("Edit report type"));
    QCOMPARE(editor.size(), QSize(504, 572));
    QVERIFY(!editor.findChild<QPushButton*>(QStringLiteral("callPriceDialogButton")));
    QCOMPARE(ui->nameEdit->text(), QStringLiteral("NewReportType"));
    QCOMPARE(ui->shotAlign->count(), 3);
    QCOMPARE(ui->shotAlign->currentText(), QStringLiteral("Left"));
    QCOMPARE(ui->shotHeight->value(), 100);
    QCOMPARE(ui->shotHeight->singleStep(), 100);
    QCOMPARE(ui->shotHeight->maximum(), 1000);
    for (QCheckBox* box : editor.findChildren<QCheckBox*>())
        QVERIFY2(!box->isChecked(), qPrintable(box->objectName()));

    // The tab order of the form, the removed button left out.
    const QStringList order = { "nameEdit", "reportTitle", "showShot", "shotAlign", "additionalText", "shotHeight",
        "showOrderNumber", "showDesigner", "showCustomerInfo", "showProjNotes", "showRoomSize", "showReportTable",
        "callTableColumnsButton", "enableHtmlForAdditionalText" };
    QStringList chain;
    QWidget* w = ui->nameEdit;
    for (int i = 0; i < 200 && chain.size() < order.size(); ++i, w = w->nextInFocusChain()) {
        if (order.contains(w->objectName()) && !chain.contains(w->objectName()))
            chain << w->objectName();
    }
    QCOMPARE(chain, order);

    // The screenshot widgets follow the check box.
    QVERIFY(!ui->shotAlign->isEnabled());
    QVERIFY(!ui->shotHeightLabel->isEnabled());
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QTest::mouseClick(ui->showShot, Qt::LeftButton, {}, QPoint(4, ui->showShot->height() / 2));
    QVERIFY(ui->showShot->isChecked());
    QVERIFY(ui->shotAlign->isEnabled());
    QVERIFY(ui->shotHeight->isEnabled());
    QVERIFY(ui->shotAlignLabel->isEnabled());
    QVERIFY(ui->shotHeightLabel->isEnabled());
}

void TestReportTypeDialogs::editorNewTypeWritesSeventeenKeys()
{
    std::unique_ptr<ValDir> type(ManageReportTypesDialog::MakeNewReportType());
    // A 4-byte factor counts as missing and goes back as the 8 bytes of 1.0.
    type->SetBinary(ReportType::priceCoef, QByteArray(4, '\1'));
    // Keys the editor does not own stay as they are.
    type->SetUnicodeString(ReportType::orgName, QStringLiteral("ООО Мебель"));
    ReportTypeDialog editor(nullptr, type.get(), { QStringLiteral("Другой") });
    QTest::mouseClick(editor.GetUi()->buttonBox->button(QDialogButtonBox::Ok), Qt::LeftButton);
    QCOMPARE(editor.result(), int(QDialog::Accepted));

    const QStringList keys = { "name", "reportTitle", "showShot", "shotAlign", "shotHeight", "showOrderNumber",
        "showDesigner", "showCustomerInfo", "showProjNotes", "showRoomSize", "showReportTable", "tableColumns",
        "priceCoef", "roundType", "termsTable", "enableHtmlForAdditionalText", "additionalText" };
    QStringList names = type->GetValueNames();
    names.removeAll(QStringLiteral("orgName"));
    std::sort(names.begin(), names.end());
    QStringList expected = keys;
    std::sort(expected.begin(), expected.end());
    QCOMPARE(names, expected);
    QCOMPARE(type->GetUnicodeString(ReportType::orgName, QString()), QStringLiteral("ООО Мебель"));
    QCOMPARE(type->GetUnicodeString(ReportType::name, QString()), QStringLiteral("NewReportType"));
    QCOMPARE(type->GetUnicodeString(ReportType::tableColumns, QStringLiteral("x")), QString());
    QCOMPARE(type->GetInt(ReportType::shotHeight, 0), 100);
    QCOMPARE(type->GetInt(ReportType::roundType, -1), 0);
    QCOMPARE(type->GetUnicodeString(ReportType::termsTable, QString()), QString(19, QLatin1Char('|')));
    const QByteArray coef = type->GetBinary(ReportType::priceCoef);
    QCOMPARE(coef.size(), 8);
    QCOMPARE(qFromLittleEndian<double>(coef.constData()), 1.0);
    QCOMPARE(type->GetValue(QStringLiteral("showShot")).type, int(ValBool));
    QCOMPARE(type->GetValue(QStringLiteral("additionalText")).type, int(ValUnicodeString));
}

void TestReportTypeDialogs::editorRefusedNameLeavesTreeUntouched()
{
    std::unique_ptr<ValDir> type(ManageReportTypesDialog::MakeNewReportType());
    type->SetUnicodeString(ReportType::reportTitle, QStringLiteral("Старый заголовок"));
    const QStringList before = type->GetValueNames();
    ReportTypeDialog editor(nullptr, type.get(), { QStringLiteral("Занято"), QString() });
    Ui::ReportTypeDialog* ui = editor.GetUi();
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    ui->nameEdit->setText(QStringLiteral("Занято"));
    ui->reportTitle->setText(QStringLiteral("Новый заголовок"));
    ui->showDesigner->setChecked(true);

    ModalAnswers script;
    script.Box();
    QTest::mouseClick(ui->buttonBox->button(QDialogButtonBox::Ok), Qt::LeftButton);
    QVERIFY(script.Done());
    QCOMPARE(script.boxTexts, QStringList({ "Тип отчета с таким названием уже существует." }));
    QVERIFY(editor.isVisible());
    QCOMPARE(editor.focusWidget(), ui->nameEdit);
    QCOMPARE(type->GetValueNames(), before);
    QCOMPARE(type->GetUnicodeString(ReportType::reportTitle, QString()), QStringLiteral("Старый заголовок"));

    QTest::mouseClick(ui->buttonBox->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    QCOMPARE(editor.result(), int(QDialog::Rejected));
    QCOMPARE(type->GetValueNames(), before);
    QCOMPARE(type->GetUnicodeString(ReportType::name, QString()), QStringLiteral("NewReportType"));

    // The name differs only in letter case: accepted. An empty name is taken when another type
    // has it too.
    ReportTypeDialog second(nullptr, type.get(), { QStringLiteral("Занято"), QString() });
    second.GetUi()->nameEdit->setText(QStringLiteral("занято"));
    QTest::mouseClick(second.GetUi()->buttonBox->button(QDialogButtonBox::Ok), Qt::LeftButton);
    QCOMPARE(second.result(), int(QDialog::Accepted));
    QCOMPARE(type->GetUnicodeString(ReportType::name, QString()), QStringLiteral("занято"));
}

void TestReportTypeDialogs::editorColumnsAndPriceOptions()
{
    std::unique_ptr<ValDir> type(ManageReportTypesDialog::MakeNewReportType());
    // A title that is none of the eleven stays chosen.
    type->SetUnicodeString(ReportType::tableColumns, QStringLiteral("Цена|Своя"));
    ReportTypeDialog editor(nullptr, type.get(), {});
    QCOMPARE(editor.GetTableColumns(), QStringList({ "Цена", "Своя" }));
    QCOMPARE(ReportTypeDialog::TableColumnTitles(),
        QStringList({ "Шифр", "Расстановка", "Материал", "Название", "Ширина", "Высота", "Глубина", "Цена", "Количество",
            "Метка", "Стоимость" }));

    QStringList offered;
    QString title;
    ModalAnswers script;
    script.Then([&](QWidget* w) {
        auto* chooser = qobject_cast<ChooseStringsDialog*>(w);
        QVERIFY(chooser);
        Ui::ChooseStringsDialog* ui = chooser->GetUi();
        title = chooser->windowTitle();
        offered = chooser->GetRightStrings();
        QCOMPARE(chooser->GetLeftStrings(), QStringList({ "Цена", "Своя" }));
        QCOMPARE(ui->leftGroupBox->title(), QStringLiteral("Используемые столбцы"));
        QCOMPARE(ui->rightGroupBox->title(), QStringLiteral("Возможные столбцы"));
        ui->rightColumnsList->setCurrentRow(0);
        ui->leftButton->click();
        ui->leftColumnsList->setCurrentRow(1);
        ui->rightButton->click();
        chooser->accept();
    });
    QTest::mouseClick(editor.GetUi()->callTableColumnsButton, Qt::LeftButton);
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
    QVERIFY(QMetaObject::invokeMethod(&editor, "on_callPriceDialogButton_clicked"));
    QVERIFY(prices.Done());
    QCOMPARE(priceTitle, QStringLiteral("Price options"));
    QCOMPARE(shown, 1.0);
    QCOMPARE(rounding, 0);
    editor.accept();
    QCOMPARE(type->GetUnicodeString(ReportType::tableColumns, QString()), QStringLiteral("Цена|Шифр"));
    QCOMPARE(type->GetInt(ReportType::roundType, 0), 2);
    QCOMPARE(ReportType::ReadPriceCoef(type.get()), 1.105);
}

void TestReportTypeDialogs::editorTermsTable()
{
    std::unique_ptr<ValDir> type(ManageReportTypesDialog::MakeNewReportType());
    type->SetUnicodeString(ReportType::termsTable, QStringLiteral("*|Под заказ"));
    ReportTypeDialog editor(nullptr, type.get(), {});
    QCOMPARE(editor.GetTerms().size(), 20);

    // Cancel keeps the list, and the list is logged all the same.
    {
        LogCapture log;
        ModalAnswers script;
        script.Then([](QWidget* w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("Таблица сроков выполнения"));
            QCOMPARE(w->size(), QSize(600, 400));
            auto* table = w->findChild<QTableWidget*>();
            QVERIFY(table);
            QCOMPARE(table->rowCount(), 10);
            QCOMPARE(table->columnCount(), 2);
            QCOMPARE(table->horizontalHeaderItem(0)->text(), QStringLiteral("Пометка позиции"));
            QCOMPARE(table->horizontalHeaderItem(1)->text(), QStringLiteral("Текст сноски"));
            // Counted as people count them; Tab goes on to the buttons, the arrows between cells.
            QCOMPARE(table->verticalHeaderItem(0)->text(), QStringLiteral("1"));
            QCOMPARE(table->verticalHeaderItem(9)->text(), QStringLiteral("10"));
            QVERIFY(!table->tabKeyNavigation());
            QCOMPARE(table->item(0, 1)->text(), QStringLiteral("Под заказ"));
            QVERIFY(!table->item(1, 0));
            table->setItem(1, 0, new QTableWidgetItem(QStringLiteral("**")));
            w->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
        });
        QTest::mouseClick(editor.GetUi()->termsButton, Qt::LeftButton);
        QVERIFY(script.Done());
        QVERIFY(log.Has(QStringLiteral("terms:")));
        QCOMPARE(editor.GetTerms().mid(0, 3), QStringList({ "*", "Под заказ", "" }));
    }

    // A "|" in a cell is refused; the table stays open until it is gone.
    ModalAnswers script;
    QTableWidget* table = nullptr;
    script.Then([&](QWidget* w) {
        table = w->findChild<QTableWidget*>();
        table->setItem(2, 1, new QTableWidgetItem(QStringLiteral("a|b")));
        w->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        // The refusal came and went: the dialog is still open.
        QVERIFY(w->isVisible());
        table->item(2, 1)->setText(QStringLiteral("14 дней"));
        w->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    QString refusal;
    script.Box(QMessageBox::Ok, &refusal);
    QTest::mouseClick(editor.GetUi()->termsButton, Qt::LeftButton);
    QVERIFY(script.Done());
    // The row as the table numbers it.
    QVERIFY2(refusal.contains(QStringLiteral("(строка 3)")), qPrintable(refusal));
    QCOMPARE(script.boxTexts.size(), 1);
    QVERIFY(script.boxTexts.first().contains(QLatin1Char('|')));
    const QStringList terms = editor.GetTerms();
    QCOMPARE(terms.size(), 20);
    QCOMPARE(terms.mid(0, 6), QStringList({ "*", "Под заказ", "", "", "", "14 дней" }));
    editor.accept();
    QCOMPARE(type->GetUnicodeString(ReportType::termsTable, QString()).count(QLatin1Char('|')), 19);
}

void TestReportTypeDialogs::managerFormAndDefault()
{
    const QDateTime base(QDate(2025, 5, 1), QTime(10, 0));
    QVERIFY(WriteType(Folder() + QStringLiteral("old.tvr"), QStringLiteral("Старый"), base));
    QVERIFY(WriteType(Folder() + QStringLiteral("new.tvr"), QStringLiteral("Новый"), base.addDays(1)));
    QFile damaged(Folder() + QStringLiteral("bad.tvr"));
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a report type");
    damaged.close();
    tvp::WriteSetting(tvp::keys::DefaultReportTypeFileName, QStringLiteral("gone"));

    LogCapture log;
    ManageReportTypesDialog manager(nullptr);
    Ui::ManageReportTypesDialog* ui = manager.GetUi();
    QCOMPARE(manager.windowTitle(), QStringLiteral("Report types"));
    QCOMPARE(manager.size(), QSize(669, 311));
    // No column without a title.
    QCOMPARE(ui->treeWidget->columnCount(), 3);
    QCOMPARE(ui->treeWidget->headerItem()->text(0), QStringLiteral("Name"));
    QCOMPARE(ui->treeWidget->headerItem()->text(1), QStringLiteral("File"));
    QCOMPARE(ui->treeWidget->headerItem()->text(2), QStringLiteral("Default"));
    QVERIFY(!ui->treeWidget->rootIsDecorated());
    for (QPushButton* b : { ui->addButton, ui->delButton, ui->editButton })
        QVERIFY2(!b->icon().isNull(), qPrintable(b->objectName()));
    QVERIFY(ui->exitButton->isDefault());
    QVERIFY(log.Has(QStringLiteral("bad.tvr")));

    // Newest first; the setting names no file, so the first row stands in and the setting stays.
    QCOMPARE(ui->treeWidget->topLevelItemCount(), 2);
    QCOMPARE(manager.GetRow(0)->text(0), QStringLiteral("Новый"));
    QCOMPARE(manager.GetRow(0)->text(1), QStringLiteral("new.tvr"));
    QCOMPARE(manager.GetRow(0)->checkState(2), Qt::Checked);
    QCOMPARE(manager.GetRow(1)->checkState(2), Qt::Unchecked);
    QCOMPARE(manager.GetDefaultReportTypeFileName(), QStringLiteral("new"));
    QCOMPARE(tvp::ReadSetting(tvp::keys::DefaultReportTypeFileName).toString(), QStringLiteral("gone"));

    manager.show();
    QVERIFY(QTest::qWaitForWindowExposed(&manager));
    // Deleting the default row is refused, even when only the fallback checked it.
    ui->treeWidget->setCurrentItem(manager.GetRow(0));
    {
        ModalAnswers script;
        script.Box();
        QTest::mouseClick(ui->delButton, Qt::LeftButton);
        QVERIFY(script.Done());
        QCOMPARE(script.boxTexts, QStringList({ "Unable to delete default report type." }));
        QCOMPARE(ui->treeWidget->topLevelItemCount(), 2);
        QVERIFY(QFile::exists(Folder() + QStringLiteral("new.tvr")));
    }

    // The Default column acts as radio buttons and writes the setting.
    const auto clickDefault = [&](int row) {
        QTreeWidgetItem* item = manager.GetRow(row);
        const QRect rect = ui->treeWidget->visualItemRect(item);
        const int x = ui->treeWidget->header()->sectionViewportPosition(2) + 3;
        QTest::mouseClick(ui->treeWidget->viewport(), Qt::LeftButton, {}, QPoint(x + 5, rect.center().y()));
    };
    clickDefault(1);
    QCOMPARE(manager.GetRow(0)->checkState(2), Qt::Unchecked);
    QCOMPARE(manager.GetRow(1)->checkState(2), Qt::Checked);
    QCOMPARE(tvp::ReadSetting(tvp::keys::DefaultReportTypeFileName).toString(), QStringLiteral("old"));
    clickDefault(1);
    QCOMPARE(manager.GetRow(1)->checkState(2), Qt::Checked);
    // A click in another column changes nothing.
    QVERIFY(QMetaObject::invokeMethod(&manager, "on_treeWidget_itemClicked", Q_ARG(QTreeWidgetItem*, manager.GetRow(0)), Q_ARG(int, 0)));
    QCOMPARE(manager.GetRow(1)->checkState(2), Qt::Checked);

    // Now the other row can go, after the question.
    ui->treeWidget->setCurrentItem(manager.GetRow(0));
    {
        ModalAnswers script;
        script.Box(QMessageBox::No);
        QTest::mouseClick(ui->delButton, Qt::LeftButton);
        QVERIFY(script.Done());
        QCOMPARE(script.boxTexts, QStringList({ "Are you sure for deleting report type stored in file \"new.tvr\"?" }));
        QCOMPARE(ui->treeWidget->topLevelItemCount(), 2);
    }
    {
        ModalAnswers script;
        script.Box(QMessageBox::Yes);
        QTest::mouseClick(ui->delButton, Qt::LeftButton);
        QVERIFY(script.Done());
        QCOMPARE(ui->treeWidget->topLevelItemCount(), 1);
        QVERIFY(!QFile::exists(Folder() + QStringLiteral("new.tvr")));
    }

    // A new manager finds the setting's row.
    ManageReportTypesDialog again(nullptr);
    QCOMPARE(again.GetRow(0)->checkState(2), Qt::Checked);
    QCOMPARE(again.GetDefaultReportTypeFileName(), QStringLiteral("old"));
}

void TestReportTypeDialogs::managerAddAsksForAPlainNewFileName()
{
    QVERIFY(WriteType(Folder() + QStringLiteral("taken.tvr"), QStringLiteral("NewReportType")));
    ManageReportTypesDialog manager(nullptr);
    Ui::ManageReportTypesDialog* ui = manager.GetUi();
    manager.show();
    QVERIFY(QTest::qWaitForWindowExposed(&manager));

    // Cancel at the question: nothing.
    {
        ModalAnswers script;
        script.Reject();
        QTest::mouseClick(ui->addButton, Qt::LeftButton);
        QVERIFY(script.Done());
        QCOMPARE(ui->treeWidget->topLevelItemCount(), 1);
    }

    ModalAnswers script;
    QString label;
    QString title;
    script.Then([&](QWidget* w) {
        auto* input = qobject_cast<QInputDialog*>(w);
        QVERIFY(input);
        title = input->windowTitle();
        label = input->labelText();
        input->setTextValue(QString());
        input->accept();
    });
    script.Box();
    for (const QString& bad : { QStringLiteral("../x"), QStringLiteral("a/b"), QStringLiteral("."), QStringLiteral(".."),
             QStringLiteral("taken") }) {
        script.Text(bad);
        script.Box();
    }
    script.Text(QStringLiteral("fresh"));
    QString editorTitle;
    script.Then([&](QWidget* w) {
        auto* editor = qobject_cast<ReportTypeDialog*>(w);
        QVERIFY(editor);
        editorTitle = editor->windowTitle();
        // The first type has the new type's name already: refused, then renamed.
        editor->GetUi()->buttonBox->button(QDialogButtonBox::Ok)->click();
    });
    script.Then([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral("Тип отчета с таким названием уже существует."));
        box->button(QMessageBox::Ok)->click();
        auto* editor = qobject_cast<ReportTypeDialog*>(QApplication::activeModalWidget());
        QVERIFY(editor);
        editor->GetUi()->nameEdit->setText(QStringLiteral("Свежий"));
        editor->GetUi()->buttonBox->button(QDialogButtonBox::Ok)->click();
    });
    QTest::mouseClick(ui->addButton, Qt::LeftButton);
    QVERIFY2(script.Done(), qPrintable(QString::number(script.Left())));
    QCOMPARE(title, QStringLiteral("File name"));
    QCOMPARE(label, QStringLiteral("Enter filename* for storing this report type."));
    QCOMPARE(editorTitle, QStringLiteral("Crating new report type"));
    QCOMPARE(script.boxTexts.size(), 6);
    QCOMPARE(script.boxTexts.at(0), QStringLiteral("File name required"));
    for (int i = 1; i <= 4; ++i)
        QVERIFY2(script.boxTexts.at(i).contains(QStringLiteral("\"/\"")), qPrintable(script.boxTexts.at(i)));
    QVERIFY(script.boxTexts.at(5).contains(QStringLiteral("taken.tvr")));

    QVERIFY(!QFile::exists(m_dir->path() + QStringLiteral("/x.tvr")));
    QCOMPARE(ui->treeWidget->topLevelItemCount(), 2);
    ReportTypeItem* row = manager.GetRow(1);
    QCOMPARE(row->text(0), QStringLiteral("Свежий"));
    QCOMPARE(row->text(1), QStringLiteral("fresh.tvr"));
    QCOMPARE(row->checkState(2), Qt::Unchecked);
    std::unique_ptr<ValDir> saved(ReportType::Load(Folder() + QStringLiteral("fresh.tvr")));
    QVERIFY(saved);
    QCOMPARE(saved->GetUnicodeString(ReportType::name, QString()), QStringLiteral("Свежий"));
    QCOMPARE(saved->GetValueNames().size(), 17);

    // A cancelled editor leaves no file and no row.
    ModalAnswers cancel;
    cancel.Text(QStringLiteral("dropped"));
    cancel.Then([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    QTest::mouseClick(ui->addButton, Qt::LeftButton);
    QVERIFY(cancel.Done());
    QCOMPARE(ui->treeWidget->topLevelItemCount(), 2);
    QVERIFY(!QFile::exists(Folder() + QStringLiteral("dropped.tvr")));
}

void TestReportTypeDialogs::managerEditShowsNewName()
{
    QVERIFY(WriteType(Folder() + QStringLiteral("a.tvr"), QStringLiteral("Первый")));
    ManageReportTypesDialog manager(nullptr);
    manager.show();
    QVERIFY(QTest::qWaitForWindowExposed(&manager));
    // Edit with no current row does nothing.
    manager.GetUi()->treeWidget->setCurrentItem(nullptr);
    QTest::mouseClick(manager.GetUi()->editButton, Qt::LeftButton);

    manager.GetUi()->treeWidget->setCurrentItem(manager.GetRow(0));
    ModalAnswers script;
    QString title;
    script.Then([&](QWidget* w) {
        auto* editor = qobject_cast<ReportTypeDialog*>(w);
        QVERIFY(editor);
        Ui::ReportTypeDialog* ui = editor->GetUi();
        title = editor->windowTitle();
        QCOMPARE(ui->nameEdit->text(), QStringLiteral("Первый"));
        ui->nameEdit->setText(QStringLiteral("Переименован"));
        ui->showOrderNumber->setChecked(true);
        ui->buttonBox->button(QDialogButtonBox::Ok)->click();
    });
    QTest::mouseClick(manager.GetUi()->editButton, Qt::LeftButton);
    QVERIFY(script.Done());
    QCOMPARE(title, QStringLiteral("Edit report type"));
    QCOMPARE(manager.GetRow(0)->text(0), QStringLiteral("Переименован"));
    std::unique_ptr<ValDir> saved(ReportType::Load(Folder() + QStringLiteral("a.tvr")));
    QVERIFY(saved);
    QCOMPARE(saved->GetUnicodeString(ReportType::name, QString()), QStringLiteral("Переименован"));
    QVERIFY(saved->GetBool(ReportType::showOrderNumber, false));

    // Enter on a row edits it too; Cancel writes nothing.
    ModalAnswers cancel;
    cancel.Then([](QWidget* w) {
        auto* editor = qobject_cast<ReportTypeDialog*>(w);
        QVERIFY(editor);
        QCOMPARE(editor->GetUi()->nameEdit->text(), QStringLiteral("Переименован"));
        editor->GetUi()->nameEdit->setText(QStringLiteral("Не сохранится"));
        editor->reject();
    });
    manager.GetUi()->treeWidget->setFocus();
    QTest::keyClick(manager.GetUi()->treeWidget, Qt::Key_Return);
    QVERIFY(cancel.Done());
    saved.reset(ReportType::Load(Folder() + QStringLiteral("a.tvr")));
    QCOMPARE(saved->GetUnicodeString(ReportType::name, QString()), QStringLiteral("Переименован"));
}

void TestReportTypeDialogs::managerFailedSaveAndDelete()
{
    QVERIFY(WriteType(Folder() + QStringLiteral("keep.tvr"), QStringLiteral("Остается")));
    QVERIFY(WriteType(Folder() + QStringLiteral("other.tvr"), QStringLiteral("Другой")));
    tvp::WriteSetting(tvp::keys::DefaultReportTypeFileName, QStringLiteral("keep"));

    // A file that is gone cannot be removed: the error is shown and the row stays.
    ManageReportTypesDialog manager(nullptr);
    Ui::ManageReportTypesDialog* ui = manager.GetUi();
    manager.show();
    QVERIFY(QTest::qWaitForWindowExposed(&manager));
    ReportTypeItem* other = nullptr;
    for (int i = 0; i < ui->treeWidget->topLevelItemCount(); ++i) {
        if (manager.GetRow(i)->m_fileBaseName == QLatin1String("other"))
            other = manager.GetRow(i);
    }
    QVERIFY(other);
    QVERIFY(QFile::remove(Folder() + QStringLiteral("other.tvr")));
    ui->treeWidget->setCurrentItem(other);
    {
        LogCapture log;
        ModalAnswers script;
        script.Box(QMessageBox::Yes);
        script.Box();
        QTest::mouseClick(ui->delButton, Qt::LeftButton);
        QVERIFY(script.Done());
        QVERIFY(script.boxTexts.at(1).startsWith(QStringLiteral("Error deleting file.")));
        QVERIFY(log.Has(QStringLiteral("Error deleting file.")));
        QCOMPARE(ui->treeWidget->topLevelItemCount(), 2);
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
            editor->GetUi()->nameEdit->setText(QStringLiteral("Некуда"));
            editor->GetUi()->buttonBox->button(QDialogButtonBox::Ok)->click();
        });
        script.Box();
        QTest::mouseClick(ui->addButton, Qt::LeftButton);
        QVERIFY(script.Done());
        QCOMPARE(script.boxTexts.size(), 1);
        QVERIFY(script.boxTexts.first().contains(QStringLiteral("nowhere.tvr")));
        QCOMPARE(ui->treeWidget->topLevelItemCount(), 2);
    }

    // An edit that cannot be written is shown too; the row keeps the edited name in memory.
    ui->treeWidget->setCurrentItem(other);
    {
        ModalAnswers script;
        script.Then([](QWidget* w) {
            static_cast<ReportTypeDialog*>(w)->GetUi()->buttonBox->button(QDialogButtonBox::Ok)->click();
        });
        script.Box();
        QTest::mouseClick(ui->editButton, Qt::LeftButton);
        QVERIFY(script.Done());
        QCOMPARE(script.boxTexts.size(), 1);
        QVERIFY(script.boxTexts.first().contains(QStringLiteral("other.tvr")));
    }
}

QTEST_MAIN(TestReportTypeDialogs)
#include "test_report_type_dialogs.moc"
