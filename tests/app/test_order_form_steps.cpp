#include "demo_project_fixture.h"
#include "modal_answers.h"

#include "date_time_dialog.h"
#include "delivery_and_assembling_form.h"
#include "order_keys.h"
#include "order_record.h"
#include "project.h"
#include "valdir.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QUndoStack>
#include <QtTest>

#include <map>
#include <memory>

namespace order_keys = tvp::order_keys;

// The order form over a project as the window runs it: each value of the order record edited in
// its own field and confirmed is one step that marks the project, and an OK with nothing edited
// is none. The rows are the record's own keys, so a value the record gains comes here too.
class TestOrderFormSteps : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY2(m_demo.Open(), qPrintable(m_demo.Error())); }
    void cleanupTestCase() { m_demo.Close(); }
    void everyValue_data();
    void everyValue();

private:
    fixture::DemoProject m_demo;
};

namespace {

// The field of the order form that shows each value; the keys the form does not show (the
// project options' building and notes about the customer) are not here.
const std::map<QString, const char*> Fields = {
    {QString(order_keys::OrderNumber), "orderNumberEdit"},
    {QString(order_keys::Date), "dateButton"},
    {QString(order_keys::Designer), "designer"},
    {QString(order_keys::Notes), "notesEdit"},
    {QString(order_keys::Customer), "customerNameEdit"},
    {QString(order_keys::Email), "customerEmail"},
    {QString(order_keys::MobilePhone), "customerMobileEdit"},
    {QString(order_keys::HomePhone), "customerHomeEdit"},
    {QString(order_keys::WorkPhone), "customerWorkEdit"},
    {QString(order_keys::City), "city"},
    {QString(order_keys::Street), "street"},
    {QString(order_keys::House), "house"},
    {QString(order_keys::EntranceNumber), "entranceNumber"},
    {QString(order_keys::Apartment), "apartment"},
    {QString(order_keys::EntranceCipher), "entranceCipher"},
    {QString(order_keys::Metro), "metro"},
    {QString(order_keys::FloorNumber), "floorBox"},
    {QString(order_keys::DeliveryType), "deliveryBox"},
    {QString(order_keys::CitySector), "citySectorBox"},
    {QString(order_keys::DeliveryFromCarToEntranceType), "deliveryFromCarToEntranceBox"},
    {QString(order_keys::SuburbKilometers), "kilometersBox"},
    {QString(order_keys::RiseType), "riseBox"},
    {QString(order_keys::LiftType), "elevatorTypeBox"},
    {QString(order_keys::BoxNumber), "boxNumberBox"},
    {QString(order_keys::AssemblingType), "assemblingBox"},
    {QString(order_keys::CeilingHeight), "ceilingHeightBox"},
    {QString(order_keys::MapFileData), "attachMapButton"},
    {QString(order_keys::Services), "assemblingServicesWidget"},
};

// Keys typed into a field: a text gains a letter, a number or a choice goes one step on.
void Edit(QWidget* field)
{
    field->setFocus();
    if (auto* box = qobject_cast<QComboBox*>(field); box && box->isEditable())
        field = box->lineEdit();
    if (qobject_cast<QLineEdit*>(field) || qobject_cast<QPlainTextEdit*>(field) || qobject_cast<QTextEdit*>(field)) {
        QTest::keyClick(field, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(field, QStringLiteral("7"));
    } else if (auto* box = qobject_cast<QComboBox*>(field)) {
        QTest::keyClick(box, box->currentIndex() + 1 < box->count() ? Qt::Key_Down : Qt::Key_Up);
    } else if (qobject_cast<QAbstractSpinBox*>(field)) {
        QTest::keyClick(field, Qt::Key_Up);
    }
}

} // namespace

void TestOrderFormSteps::everyValue_data()
{
    QTest::addColumn<QString>("key");
    for (const QLatin1String key : OrderRecord::Keys())
        QTest::newRow(key.data()) << QString(key);
}

void TestOrderFormSteps::everyValue()
{
    QFETCH(QString, key);
    const auto field = Fields.find(key);
    if (field == Fields.end()) {
        QVERIFY(key == QLatin1String(order_keys::Building) || key == QLatin1String(order_keys::CustomerAdditionalInfo));
        QSKIP("typed in the project options, not in the order form");
    }
    if (key == QLatin1String(order_keys::MapFileData))
        QSKIP("chosen as a picture file; its step is the record's (test_project_scene)");
    Project project(QStringLiteral("Order"));
    QVERIFY(project.Load(m_demo.ProjectPath()));
    QUndoStack& stack = project.Scene().UndoStack();
    // Every field open to input: delivered in the city, carried, risen without a lift, assembled.
    OrderRecord start = OrderRecord::Read(project.Root());
    start.deliveryType = 1;
    start.citySector = 1;
    start.deliveryFromCarToEntranceType = 1;
    start.riseType = 1;
    start.liftType = 2;
    start.assemblingType = 1;
    project.SetOrder(start, OrderRecord::Keys());
    const auto open = [&project]() {
        auto form = std::make_unique<DeliveryAndAssemblingForm>(nullptr, project.Root(), 1000.0);
        connect(form.get(), &DeliveryAndAssemblingForm::orderEdited, &project, &Project::SetOrder);
        form->show();
        return form;
    };
    // What the form fills in by itself (the date, the defaults) is where the project starts.
    open()->SaveData();
    project.ForgetHistory();

    // OK with nothing typed: no step.
    open()->SaveData();
    QCOMPARE(stack.count(), 0);
    QVERIFY(!project.IsModified());

    const auto form = open();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    const OrderRecord shown = form->GetRecord();
    QWidget* widget = form->findChild<QWidget*>(QLatin1String(field->second));
    QVERIFY2(widget && widget->isEnabled(), field->second);
    if (key == QLatin1String(order_keys::Date)) {
        ModalAnswers answers;
        answers.ThenOn<DateTimeDialog>([](DateTimeDialog* dialog) {
            auto* when = dialog->findChild<QAbstractSpinBox*>();
            QVERIFY(when);
            Edit(when);
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        qobject_cast<QToolButton*>(widget)->click();
        QVERIFY(answers.Done() && !answers.TimedOut());
    } else if (auto* table = qobject_cast<QTableWidget*>(widget)) {
        // The count of the first service, as its cell takes an edit (the editor's way there is Qt's).
        QVERIFY(table->rowCount() > 0);
        constexpr int CountColumn = 2;
        QTableWidgetItem* count = table->item(0, CountColumn);
        count->setText(QString::number(count->text().toInt() + 2));
    } else {
        Edit(widget);
    }
    // The window's own test of an edit, and the project's step.
    QVERIFY2(!(form->GetRecord() == shown), qPrintable(key));
    form->SaveData();
    QCOMPARE(stack.count(), 1);
    QVERIFY(project.IsModified());
    stack.undo();
    QVERIFY(!project.IsModified());
}

QTEST_MAIN(TestOrderFormSteps)
#include "test_order_form_steps.moc"
