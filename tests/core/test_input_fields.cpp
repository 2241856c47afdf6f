/*
 * Checks how dialog widgets are bound to a value tree: each input field loads one key into its
 * widget and writes it back on Save, while the storage runs this for all its fields, deletes them,
 * and lists required fields left empty. Form builds one widget of each kind in a dialog, binds
 * them and loads at once, so a test sees the tree's values before it touches anything. Accepting
 * the dialog is what saves. Bytes turns a tree into its file form so two states can be compared
 * whole.
 */
#include "ddval_file.h"
#include "input_storage.h"
#include "qtgui_input_fields.h"
#include "valdir.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QLineEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// The tree in its saved form: if two trees give equal bytes, they hold equal keys, types and
// values.
QByteArray Bytes(const ValDir* dir)
{
    QBuffer buffer;
    DDValFile::Save(&buffer, QStringLiteral("scene"), dir);
    return buffer.data();
}

// A small dialog with one widget of each kind bound to a tree, as the data-entry dialogs do.
struct Form
{
    // The layout made on it parents every widget to the dialog, so the dialog deletes the widgets
    // the members point to.
    QDialog dialog;
    QLineEdit* line = new QLineEdit;
    QTextEdit* text = new QTextEdit;
    QSpinBox* spin = new QSpinBox;
    QDoubleSpinBox* dspin = new QDoubleSpinBox;
    QComboBox* comboText = new QComboBox;
    QComboBox* comboIndex = new QComboBox;
    QCheckBox* check = new QCheckBox;
    // Holds hiddenLine, so hiding the frame hides that edit without unbinding it.
    QFrame* hiddenFrame = new QFrame;
    QLineEdit* hiddenLine = new QLineEdit;
    InputStorage storage;

    // Only name, liftType and hidden are always required; allRequired makes the other five
    // required too.
    explicit Form(ValDir* tree, bool allRequired = false)
    {
        auto* layout = new QVBoxLayout(&dialog);
        for (QWidget* w : {static_cast<QWidget*>(line), static_cast<QWidget*>(text), static_cast<QWidget*>(spin),
                           static_cast<QWidget*>(dspin), static_cast<QWidget*>(comboText),
                           static_cast<QWidget*>(comboIndex), static_cast<QWidget*>(check),
                           static_cast<QWidget*>(hiddenFrame)})
            layout->addWidget(w);
        (new QVBoxLayout(hiddenFrame))->addWidget(hiddenLine);
        // Ranges and items are set before Load, or a stored floor of 12 or city "Тверь" would be
        // clamped or find no item.
        spin->setRange(-100, 100000);
        dspin->setRange(-100, 100000);
        dspin->setDecimals(4);
        comboText->addItems({QStringLiteral("Москва"), QStringLiteral("Тверь")});
        // Item 0 is the dash; the 0 passed to its field below makes that index count as empty.
        comboIndex->addItems({QStringLiteral("—"), QStringLiteral("лифт"), QStringLiteral("без лифта")});

        storage.AddField(new InputField_LineEdit(tree, QStringLiteral("name"), line), true);
        storage.AddField(new InputField_TextEdit(tree, QStringLiteral("notes"), text), allRequired);
        storage.AddField(new InputField_SpinBox(tree, QStringLiteral("floor"), spin), allRequired);
        storage.AddField(new InputField_DoubleSpinBox(tree, QStringLiteral("coef"), dspin), allRequired);
        storage.AddField(new InputField_ComboBox_currentText(tree, QStringLiteral("city"), comboText), allRequired);
        storage.AddField(new InputField_ComboBox_currentIndex(tree, QStringLiteral("liftType"), comboIndex, 0), true);
        storage.AddField(new InputField_CheckBox(tree, QStringLiteral("assembling"), check), allRequired);
        storage.AddField(new InputField_LineEdit(tree, QStringLiteral("hidden"), hiddenLine), true);
        // Only acceptance writes back; a rejected dialog leaves the tree as it was.
        QObject::connect(&dialog, &QDialog::accepted, &storage, &InputStorage::Save);
        storage.Load();
    }
};

// Counts the live instances, so a test can see when the storage deletes its fields.
class CountedField : public InputField_CheckBox
{
public:
    static int alive;
    CountedField(ValDir* dir, QCheckBox* box) : InputField_CheckBox(dir, QStringLiteral("x"), box) { ++alive; }
    ~CountedField() override { --alive; }
};
int CountedField::alive = 0;

} // namespace

class TestInputFields : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTrip();
    void missingKeysGiveDefaults();
    void comboTextRule_data();
    void comboTextRule();
    void emptyRequiredFields();
    void rejectedDialogLeavesTreeUnchanged();
    void storageOwnsFields();
};

// Every kind of value goes tree to widget, then widget to tree, keeping the type each key had.
void TestInputFields::roundTrip()
{
    ValDir tree(nullptr, QStringLiteral("Options"));
    tree.SetUnicodeString(QStringLiteral("name"), QStringLiteral("Иванов"));
    tree.SetUnicodeString(QStringLiteral("notes"), QStringLiteral("строка 1\nстрока 2"));
    tree.SetInt(QStringLiteral("floor"), 7);
    tree.SetFloat(QStringLiteral("coef"), 1.25f);
    tree.SetUnicodeString(QStringLiteral("city"), QStringLiteral("Тверь"));
    tree.SetInt(QStringLiteral("liftType"), 2);
    tree.SetBool(QStringLiteral("assembling"), true);

    Form form(&tree);
    QCOMPARE(form.line->text(), QStringLiteral("Иванов"));
    QCOMPARE(form.text->toPlainText(), QStringLiteral("строка 1\nстрока 2"));
    QCOMPARE(form.spin->value(), 7);
    QCOMPARE(form.dspin->value(), 1.25);
    QCOMPARE(form.comboText->currentIndex(), 1);
    QCOMPARE(form.comboIndex->currentIndex(), 2);
    QVERIFY(form.check->isChecked());

    form.line->setText(QStringLiteral("Петров"));
    form.spin->setValue(12);
    form.dspin->setValue(0.1);
    form.comboText->setCurrentIndex(0);
    form.comboIndex->setCurrentIndex(1);
    form.check->setChecked(false);
    form.dialog.accept();

    QCOMPARE(tree.GetUnicodeString(QStringLiteral("name"), QString()), QStringLiteral("Петров"));
    QCOMPARE(tree.GetInt(QStringLiteral("floor"), 0), 12);
    QCOMPARE(tree.GetValue(QStringLiteral("coef")).type, int(ValFloat));
    // coef keeps its float type, so the 0.1 set on the spin box reads back only as 0.1f.
    QCOMPARE(tree.GetFloat(QStringLiteral("coef"), 0), 0.1f); // single precision
    QCOMPARE(tree.GetUnicodeString(QStringLiteral("city"), QString()), QStringLiteral("Москва"));
    QCOMPARE(tree.GetInt(QStringLiteral("liftType"), -1), 1);
    QCOMPARE(tree.GetValue(QStringLiteral("assembling")).type, int(ValBool));
    QCOMPARE(tree.GetBool(QStringLiteral("assembling"), true), false);
}

void TestInputFields::missingKeysGiveDefaults()
{
    ValDir tree(nullptr, QStringLiteral("empty"));
    Form form(&tree);
    QVERIFY(form.line->text().isEmpty());
    QVERIFY(form.text->toPlainText().isEmpty());
    QCOMPARE(form.spin->value(), 0);
    QCOMPARE(form.dspin->value(), 0.0);
    QCOMPARE(form.comboIndex->currentIndex(), 0);
    QVERIFY(!form.check->isChecked());

    // The missing key loads as 0, and the spin box clamps it to the bottom of its 5 to 10 range.
    QSpinBox bounded;
    bounded.setRange(5, 10);
    InputField_SpinBox field(&tree, QStringLiteral("missing"), &bounded);
    field.Load();
    QCOMPARE(bounded.value(), 5); // 0 is below the minimum
}

// A stored text picks the item with the same text, case included. Otherwise an editable combo
// shows it as typed text and keeps its items, while a fixed combo renames its current item to it.
void TestInputFields::comboTextRule_data()
{
    QTest::addColumn<bool>("editable");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QStringList>("items");

    const QStringList items{QStringLiteral("Москва"), QStringLiteral("Тверь")};
    QTest::newRow("found") << false << "Тверь" << 1 << "Тверь" << items;
    QTest::newRow("case matters, editable") << true << "тверь" << 0 << "тверь" << items;
    QTest::newRow("not found, editable") << true << "Клин" << 0 << "Клин" << items;
    // Index 0 "Москва" becomes "Клин", and the list is now Клин, Тверь.
    QTest::newRow("not found, fixed list renames current")
        << false << "Клин" << 0 << "Клин" << QStringList{QStringLiteral("Клин"), QStringLiteral("Тверь")};
}

void TestInputFields::comboTextRule()
{
    QFETCH(bool, editable);
    QFETCH(QString, stored);
    QFETCH(int, index);
    QFETCH(QString, current);
    QFETCH(QStringList, items);

    ValDir tree(nullptr, QStringLiteral("t"));
    tree.SetUnicodeString(QStringLiteral("city"), stored);
    QComboBox combo;
    combo.setEditable(editable);
    combo.addItems({QStringLiteral("Москва"), QStringLiteral("Тверь")});
    InputField_ComboBox_currentText field(&tree, QStringLiteral("city"), &combo);
    field.Load();
    QCOMPARE(combo.currentIndex(), index);
    QCOMPARE(combo.currentText(), current);
    QStringList now;
    for (int i = 0; i < combo.count(); ++i)
        now << combo.itemText(i);
    QCOMPARE(now, items);

    QComboBox none; // no current item: nothing changes
    InputField_ComboBox_currentText(&tree, QStringLiteral("city"), &none).Load();
    QCOMPARE(none.count(), 0);
}

// A required field counts as empty only while its widget is visible; floor, coef and the check box
// are never listed, whatever their value.
void TestInputFields::emptyRequiredFields()
{
    ValDir tree(nullptr, QStringLiteral("t"));
    Form form(&tree, true);
    form.hiddenFrame->hide();
    form.dialog.show();

    // Empty line edit, index combo at its empty index, empty text edit, and the empty text combo
    // (no stored city renames the current item to ""); the hidden frame's edit does not count.
    QStringList keys;
    // The fields come back in the order they were added to the storage.
    for (InputField* f : form.storage.GetEmptyRequiredFields())
        keys << f->GetKey();
    // city is listed because the empty stored text renamed its current item to "".
    QCOMPARE(keys, (QStringList{"name", "notes", "city", "liftType"}));

    form.line->setText(QStringLiteral("x"));
    // Index 2 is "без лифта", not the empty index, so liftType drops off the list.
    form.comboIndex->setCurrentIndex(2);
    keys.clear();
    for (InputField* f : form.storage.GetEmptyRequiredFields())
        keys << f->GetKey();
    QCOMPARE(keys, (QStringList{"notes", "city"}));

    form.dialog.hide(); // nothing is visible before the dialog is shown
    QVERIFY(form.storage.GetEmptyRequiredFields().isEmpty());
}

void TestInputFields::rejectedDialogLeavesTreeUnchanged()
{
    ValDir tree(nullptr, QStringLiteral("t"));
    tree.SetUnicodeString(QStringLiteral("name"), QStringLiteral("Иванов"));
    tree.SetInt(QStringLiteral("floor"), 3);
    // Taken before the form binds: the form loads at construction, and the comparison needs the
    // state the tree had before any editing.
    const QByteArray before = Bytes(&tree);
    Form form(&tree);
    form.line->setText(QStringLiteral("changed"));
    form.spin->setValue(99);
    form.dialog.reject();
    QCOMPARE(Bytes(&tree), before);
}

// The storage deletes each field it holds when it goes, here two fields sharing one check box.
void TestInputFields::storageOwnsFields()
{
    ValDir tree(nullptr, QStringLiteral("t"));
    QCheckBox box;
    {
        InputStorage storage;
        storage.AddField(new CountedField(&tree, &box), false);
        storage.AddField(new CountedField(&tree, &box), false);
        QCOMPARE(CountedField::alive, 2);
    }
    QCOMPARE(CountedField::alive, 0);

    // A field without a widget records a failed check and then stays harmless.
    QTemporaryDir dir; // the check's record goes to the current folder
    // Construction alone writes the record, so the current folder is switched only around it and
    // restored at once.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    InputField_LineEdit orphan(&tree, QStringLiteral("name"), nullptr);
    QDir::setCurrent(previous);
    // With no widget, Load, Save and SetFocus do nothing: the tree gets no key and the field never
    // counts as empty.
    orphan.Load();
    orphan.Save();
    orphan.SetFocus();
    QVERIFY(!orphan.IsEmpty());
    QVERIFY(!tree.HasValue(QStringLiteral("name")));
}

QTEST_MAIN(TestInputFields)
#include "test_input_fields.moc"
