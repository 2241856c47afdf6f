#include "dialog_helpers.h"
#include "document_language.h"
#include "log_capture.h"
#include "price_spellings.h"

#include "choose_pixmap_dialog.h"
#include "coefficient_spin_box_widget.h"
#include "dealer_data.h"
#include "dealer_info_dialog.h"
#include "ddval_file.h"
#include "line_prices_dialog.h"
#include "module.h"
#include "orders_state.h"
#include "tvp_utils.h"
#include "tvp_utils_widget.h"
#include "valdir.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QBuffer>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPalette>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtEndian>
#include <QTextEdit>
#include <QToolButton>

#include <cmath>
#include <memory>

using tvp::Child;

using namespace orders_test;

namespace {

QByteArray Coef2(double value)
{
    QByteArray bytes(8, '\0');
    qToLittleEndian<double>(value, bytes.data());
    return bytes;
}

QByteArray TreeBytes(const ValDir* tree)
{
    QBuffer buffer;
    DDValFile::Save(&buffer, QStringLiteral("dealer"), tree);
    return buffer.data();
}

QByteArray Png(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data();
}

// The dialog shown without a modal run, closed by its own buttons.
struct Shown
{
    explicit Shown(ValDir* dealer, bool savedInProject = false)
        : dialog(nullptr, dealer, savedInProject)
    {
        dialog.show();
    }
    void Ok() { Click(Child<QDialogButtonBox>(&dialog, "buttonBox"), QDialogButtonBox::Ok); }
    void Cancel() { Click(Child<QDialogButtonBox>(&dialog, "buttonBox"), QDialogButtonBox::Cancel); }
    DealerInfoDialog dialog;
};

// Types text as the keyboard does, one key a character (any character, which QTest::keyClicks
// does not take).
void Type(QWidget* widget, const QString& text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}

// Types text into a cell as a user does: F2 opens its editor, the old text is selected and
// replaced, Enter closes it.
bool TypeIntoCell(QTableWidget* table, int row, const QString& text)
{
    table->setFocus();
    table->setCurrentCell(row, 1);
    QTest::keyClick(table, Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (!editor || !table->isAncestorOf(editor))
        return false;
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Delete);
    Type(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The view commits and closes the editor from the event loop.
    return QTest::qWaitFor([table]() { return QApplication::focusWidget() == table; });
}

// The dialog's OK pressed as a user does (Enter in the field, or a click on the button): the text
// of the message box it shows, answered, or "" when none came.
QString PressOk(QDialog* dialog, QWidget* field, bool byEnter)
{
    QString told;
    // Answers the box if one comes before the dialog closes.
    QTimer::singleShot(0, dialog, [dialog, &told]() {
        QMessageBox* box = nullptr;
        (void)QTest::qWaitFor([dialog, &box]() {
            box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            return box || !dialog->isVisible();
        });
        if (box) {
            told = box->text();
            box->accept();
        }
    });
    if (byEnter)
        QTest::keyClick(field, Qt::Key_Return);
    else
        Click(dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox")), QDialogButtonBox::Ok);
    // The box comes up from the next turn of the event loop, if at all.
    QTest::qWait(0);
    return told;
}

QStringList ValuesOf(const ValDir* folder)
{
    QStringList pairs;
    for (const QString& name : folder->GetValueNames())
        pairs << name + QLatin1Char('=') + folder->GetUnicodeString(name, QString());
    return pairs;
}

} // namespace

// The dealer data dialog and the line prices dialog it opens, over small trees.
class TestDealerInfoDialog : public QObject
{
    Q_OBJECT

public:
    static void initMain()
    {
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName(QStringLiteral("Tovel"));
        QCoreApplication::setApplicationName(QStringLiteral("TovelDealerDialogTest"));
    }

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void okOnEmptyTree();
    void coefficientSources();
    void decimalCommaAndServices();
    void constantsInTheProgramLanguage();
    void manyServicesSurvive();
    void longListFillsAsItScrolls();
    void oneStoredServiceReplacesPresets();
    void barInMarksSanitised();
    void cancelKeepsLinePricesOnly();
    void savedCopyChangesNothing();
    void pictures();
    void linePrices();
    void linePricesCancel();
    void typedSpellings_data();
    void typedSpellings();
    void coefficientNotSetStaysNamed();

private:
    QTemporaryDir m_dir;
};

void TestDealerInfoDialog::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // City and station lists relative to the program folder, one city that no dealer names.
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("tables")));
    QFile cities(m_dir.filePath(QStringLiteral("tables/cities_ru.txt")));
    QVERIFY(cities.open(QIODevice::WriteOnly));
    cities.write("Москва\nТверь\n");
    cities.close();
    QVERIFY(QDir::setCurrent(m_dir.path()));
}

void TestDealerInfoDialog::init()
{
    g_lineNames.clear();
}

void TestDealerInfoDialog::cleanup()
{
    ResetOrdersState();
}

// OK on a tree without dealer data writes every key of the file with coefficient 1.
void TestDealerInfoDialog::okOnEmptyTree()
{
    ValDir dealer(nullptr, QStringLiteral("Dealer"));
    {
        Shown shown(&dealer);
        QCOMPARE(Child<QTabWidget>(&shown.dialog, "tabWidget")->currentIndex(), 0);
        QCOMPARE(Child<QDoubleSpinBox>(&shown.dialog, "priceCoefBox")->value(), 1.0);
        QCOMPARE(Child<QComboBox>(&shown.dialog, "shopCity")->count(), 2);
        shown.Ok();
        QCOMPARE(shown.dialog.result(), int(QDialog::Accepted));
    }
    QStringList expected { "dealerName", "dealerProperties", "dealerLogo", "shopCity", "shopCitySector", "shopStreet",
        "shopHouse", "shopMetro", "shopPhone", "shopAdressNotes", "wayToShopImage", "stockCity", "stockCitySector",
        "stockStreet", "stockHouse", "stockMetro", "stockPhone", "stockAdressNotes", "wayToStockImage", "priceCoef",
        "priceCoef2", "roundType", "divideMinDeliveryPrice", "termsTable" };
    expected.sort();
    QCOMPARE(dealer.GetValueNames(), expected);
    QCOMPARE(dealer.GetUnicodeString(QStringLiteral("priceCoef"), QString()), QStringLiteral("1"));
    QCOMPARE(dealer.GetBinary(QStringLiteral("priceCoef2")), Coef2(1.0));
    for (const char* picture : { "dealerLogo", "wayToShopImage", "wayToStockImage" }) {
        QCOMPARE(dealer.GetValues().value(QLatin1String(picture)).type, int(ValBinary));
        QCOMPARE(dealer.GetBinary(QLatin1String(picture)).size(), 0);
    }
    QCOMPARE(dealer.GetUnicodeString(QStringLiteral("termsTable"), QString()), QStringLiteral("|").repeated(19));
    QCOMPARE(dealer.GetInt(QStringLiteral("shopCitySector"), -1), 0);
    QCOMPARE(dealer.GetInt(QStringLiteral("roundType"), -1), 0);
    const ValDir* constants = dealer.FindDir(QStringLiteral("constants"));
    QVERIFY(constants);
    QCOMPARE(constants->GetValueNames().size(), 10);
    for (int i = 0; i < DealerData::ConstantCount; ++i)
        QCOMPARE(constants->GetUnicodeString(DealerData::ConstantKey(DealerData::Constant(i)), QString()), QStringLiteral("0"));
    QCOMPARE(ValuesOf(dealer.FindDir(QStringLiteral("services"))), (QStringList { "A=100", "B=200", "C=300" }));
}

// An 8-byte priceCoef2 wins over the text; one of another size leaves the text; OK rewrites both.
void TestDealerInfoDialog::coefficientSources()
{
    ValDir dealer(nullptr, QStringLiteral("Dealer"));
    dealer.SetUnicodeString(QStringLiteral("priceCoef"), QStringLiteral("2"));
    dealer.SetBinary(QStringLiteral("priceCoef2"), QByteArray(4, '\0'));
    DealerInfoDialog::CoefSource source;
    QCOMPARE(DealerInfoDialog::LoadedPriceCoef(&dealer, &source), 2.0);
    QCOMPARE(source, DealerInfoDialog::CoefSource::PriceCoef);

    dealer.SetBinary(QStringLiteral("priceCoef2"), Coef2(1.5));
    {
        Shown shown(&dealer);
        QCOMPARE(Child<QDoubleSpinBox>(&shown.dialog, "priceCoefBox")->value(), 1.5);
        shown.Ok();
    }
    QCOMPARE(dealer.GetUnicodeString(QStringLiteral("priceCoef"), QString()), QStringLiteral("1.5"));
    QCOMPARE(dealer.GetBinary(QStringLiteral("priceCoef2")), Coef2(1.5));

    {
        Shown shown(&dealer);
        Child<QDoubleSpinBox>(&shown.dialog, "priceCoefBox")->setValue(1.0 / 3.0);
        shown.Ok();
    }
    QCOMPARE(dealer.GetUnicodeString(QStringLiteral("priceCoef"), QString()), QStringLiteral("0.333333"));

    ValDir none(nullptr, QStringLiteral("Dealer"));
    none.SetUnicodeString(QStringLiteral("priceCoef"), QStringLiteral("abc"));
    QCOMPARE(DealerInfoDialog::LoadedPriceCoef(&none, &source), 1.0);
    QCOMPARE(source, DealerInfoDialog::CoefSource::Default);
}

// Numbers typed with a comma are stored with a point; a service renamed replaces the old one, a
// cleared name removes it; a stored city outside the list is kept.
void TestDealerInfoDialog::decimalCommaAndServices()
{
    ValDir dealer(nullptr, QStringLiteral("Dealer"));
    dealer.SetUnicodeString(QStringLiteral("shopCity"), QStringLiteral("Нигдеград"));
    ValDir* constants = dealer.NewDir(QStringLiteral("constants"));
    constants->SetUnicodeString(DealerData::ConstantKey(DealerData::Assembling), QStringLiteral("3,25"));
    // The first constant under its longer spelling still reaches its row.
    constants->SetUnicodeString(QStringLiteral("Цена доставки до дверей подъезда в пределах города"), QStringLiteral("900"));
    constants->SetUnicodeString(QStringLiteral("Старый ключ"), QStringLiteral("7"));
    ValDir* services = dealer.NewDir(QStringLiteral("services"));
    services->SetUnicodeString(QStringLiteral("A"), QStringLiteral("100"));
    services->SetUnicodeString(QStringLiteral("B"), QStringLiteral("200"));
    services->SetUnicodeString(QStringLiteral("X"), QStringLiteral("5"));
    {
        Shown shown(&dealer);
        QTableWidget* table = Child<QTableWidget>(&shown.dialog, "constantsTableWidget");
        QCOMPARE(Cell(table, 6, 1), QStringLiteral("3,25"));
        QCOMPARE(Cell(table, 0, 1), QStringLiteral("900"));
        QVERIFY(!(table->item(0, 0)->flags() & Qt::ItemIsEditable));
        QVERIFY(!(table->item(9, 2)->flags() & Qt::ItemIsEditable));
        QCOMPARE(Child<QComboBox>(&shown.dialog, "shopCity")->currentText(), QStringLiteral("Нигдеград"));
        SetCell(table, 2, 1, QStringLiteral("1,5"));
        QTableWidget* rows = Child<QTableWidget>(&shown.dialog, "servicesTableWidget");
        QCOMPARE(Cell(rows, 1, 0), QStringLiteral("B"));
        SetCell(rows, 1, 0, QStringLiteral("Bee"));
        SetCell(rows, 1, 1, QStringLiteral("2,5"));
        SetCell(rows, 2, 0, QString());
        shown.Ok();
    }
    constants = dealer.FindDir(QStringLiteral("constants"));
    QCOMPARE(constants->GetValueNames().size(), 10);
    QCOMPARE(constants->GetUnicodeString(DealerData::ConstantKey(DealerData::SuburbDeliveryPerKm), QString()),
        QStringLiteral("1.5"));
    QCOMPARE(constants->GetUnicodeString(DealerData::ConstantKey(DealerData::Assembling), QString()), QStringLiteral("3.25"));
    QCOMPARE(constants->GetUnicodeString(DealerData::ConstantKey(DealerData::DeliveryToEntrance), QString()),
        QStringLiteral("900"));
    QCOMPARE(ValuesOf(dealer.FindDir(QStringLiteral("services"))), (QStringList { "A=100", "Bee=2.5" }));
    QCOMPARE(dealer.GetUnicodeString(QStringLiteral("shopCity"), QString()), QStringLiteral("Нигдеград"));

    Shown again(&dealer);
    QCOMPARE(Cell(Child<QTableWidget>(&again.dialog, "constantsTableWidget"), 2, 1), QStringLiteral("1,5"));
}

// In English the constants' names and units read in English, a price that is no price is named
// so; what is typed is stored under the constants' own keys, as in Russian.
void TestDealerInfoDialog::constantsInTheProgramLanguage()
{
    fixture::UseProgramLanguage(tvp::Language::English);
    const auto restore = qScopeGuard([] { fixture::UseDocumentLanguage(tvp::Language::Russian); });
    static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    ValDir dealer(nullptr, QStringLiteral("Dealer"));
    dealer.NewDir(QStringLiteral("constants"))
        ->SetUnicodeString(DealerData::ConstantKey(DealerData::CarryFromCarOver10m), QStringLiteral("2.5"));
    {
        Shown shown(&dealer);
        QTableWidget* table = Child<QTableWidget>(&shown.dialog, "constantsTableWidget");
        QCOMPARE(table->rowCount(), int(DealerData::ConstantCount));
        for (int row = 0; row < table->rowCount(); ++row) {
            for (const int column : { 0, 2 }) {
                const QString text = Cell(table, row, column);
                QVERIFY2(!text.isEmpty() && !text.contains(cyrillic), qPrintable(text));
            }
        }
        QCOMPARE(Cell(table, 0, 0), QStringLiteral("Price of delivery to the entrance door"));
        QCOMPARE(Cell(table, 0, 2), QStringLiteral("RUB"));
        QCOMPARE(Cell(table, 1, 1), QStringLiteral("2.5"));
        QCOMPARE(Cell(table, 1, 2), QStringLiteral("% of the order total before discount"));
        // A percentage is bounded as one, whatever the row is called.
        SetCell(table, 1, 1, QStringLiteral("150"));
        const QString told = RefusedOk(&shown.dialog);
        QVERIFY2(told.contains(QStringLiteral("“Price of carrying the order")) && told.contains(QStringLiteral("0 to 100"))
                && !told.contains(cyrillic),
            qPrintable(told));
        SetCell(table, 1, 1, QStringLiteral("12.5"));
        SetCell(table, 6, 1, QStringLiteral("1500"));
        shown.Ok();
        QCOMPARE(shown.dialog.result(), int(QDialog::Accepted));
    }
    const ValDir* constants = dealer.FindDir(QStringLiteral("constants"));
    QVERIFY(constants);
    QCOMPARE(constants->GetValueNames().size(), int(DealerData::ConstantCount));
    QCOMPARE(constants->GetUnicodeString(QStringLiteral("Цена проноса заказа от машины до дверей подъезда более 10 м"), QString()),
        QStringLiteral("12.5"));
    QCOMPARE(constants->GetUnicodeString(QStringLiteral("Цена сборки"), QString()), QStringLiteral("1500"));
}

// 120 stored services all get a row and all come back.
void TestDealerInfoDialog::manyServicesSurvive()
{
    ValDir dealer(nullptr, QStringLiteral("Dealer"));
    ValDir* services = dealer.NewDir(QStringLiteral("services"));
    for (int i = 0; i < 120; ++i)
        services->SetUnicodeString(QStringLiteral("Услуга %1").arg(i, 3, 10, QLatin1Char('0')), QString::number(i));
    {
        Shown shown(&dealer);
        QTableWidget* rows = Child<QTableWidget>(&shown.dialog, "servicesTableWidget");
        QVERIFY(rows->rowCount() >= 130);
        // Each row is there as the list, shown, scrolls to it.
        auto* tabs = Child<QTabWidget>(&shown.dialog, "tabWidget");
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->widget(i)->isAncestorOf(rows))
                tabs->setCurrentIndex(i);
        }
        rows->scrollTo(rows->model()->index(119, 0));
        QCOMPARE(Cell(rows, 119, 0), QStringLiteral("Услуга 119"));
        QCOMPARE(shown.dialog.ServiceText(119, 1), QStringLiteral("119"));
        SetCell(rows, 125, 0, QStringLiteral("Новая"));
        shown.Ok();
    }
    services = dealer.FindDir(QStringLiteral("services"));
    QCOMPARE(services->GetValueNames().size(), 121);
    QCOMPARE(services->GetUnicodeString(QStringLiteral("Услуга 119"), QString()), QStringLiteral("119"));
}

// A dealer's list of thousands of services opens with cells for what is in view only; the rest
// get theirs as the list scrolls to them, one line high each, a long name cut in its cell and kept
// whole. Edited at its end and OK, every service is written back, seen or not; cancelled, none.
void TestDealerInfoDialog::longListFillsAsItScrolls()
{
    constexpr int Count = 5000;
    ValDir dealer(nullptr, QStringLiteral("Dealer"));
    ValDir* services = dealer.NewDir(QStringLiteral("services"));
    for (int i = 0; i < Count; ++i)
        services->SetUnicodeString(QStringLiteral("Услуга %1").arg(i, 4, 10, QLatin1Char('0')), QString::number(i));
    // Last in name order.
    const QString longName = QStringLiteral("Ящик ") + QString(100000, QChar(0x0436));
    services->SetUnicodeString(longName, QStringLiteral("1500"));
    const QByteArray stored = TreeBytes(&dealer);

    for (const bool ok : { false, true }) {
        {
            Shown shown(&dealer);
            QTableWidget* rows = Child<QTableWidget>(&shown.dialog, "servicesTableWidget");
            QCOMPARE(rows->rowCount(), Count + 1 + 10);
            QVERIFY(!rows->item(Count / 2, 0) && !rows->item(Count, 0));
            QCOMPARE(shown.dialog.ServiceText(Count / 2, 0), QStringLiteral("Услуга 2500"));
            QCOMPARE(shown.dialog.ServiceText(Count / 2, 1), QStringLiteral("2500"));

            // The services' page, then its end by the scroll bar's own key.
            auto* tabs = Child<QTabWidget>(&shown.dialog, "tabWidget");
            for (int i = 0; i < tabs->count(); ++i) {
                if (tabs->widget(i)->isAncestorOf(rows))
                    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(i).center());
            }
            QVERIFY(rows->isVisible());
            QTest::keyClick(rows->verticalScrollBar(), Qt::Key_End);
            QTRY_VERIFY(rows->item(Count, 0));
            QCOMPARE(Cell(rows, Count - 1, 0), QStringLiteral("Услуга 4999"));
            QVERIFY(Cell(rows, Count, 0).startsWith(QStringLiteral("Ящик ")));
            QVERIFY(Cell(rows, Count, 0).size() < 1000);
            QCOMPARE(tvp::CellText(rows, Count, 0), longName);
            QCOMPARE(rows->rowHeight(Count), rows->rowHeight(0));
            // Rows never in view still have none.
            QVERIFY(!rows->item(Count / 2, 0));

            // A price at the end typed over, as a user does.
            rows->setCurrentCell(Count - 1, 1);
            rows->setFocus();
            QTest::keyClick(rows, Qt::Key_F2);
            auto* editor = rows->viewport()->findChild<QLineEdit*>();
            QVERIFY(editor);
            editor->selectAll();
            QTest::keyClicks(editor, QStringLiteral("7,5"));
            QTest::keyClick(editor, Qt::Key_Return);
            // The editor hands its text over once the key is done with.
            QTRY_COMPARE(Cell(rows, Count - 1, 1), QStringLiteral("7,5"));
            if (ok)
                shown.Ok();
            else
                shown.Cancel();
        }
        if (!ok)
            QCOMPARE(TreeBytes(&dealer), stored);
    }
    services = dealer.FindDir(QStringLiteral("services"));
    QCOMPARE(services->GetValues().size(), Count + 1);
    QCOMPARE(services->GetUnicodeString(QStringLiteral("Услуга 2500"), QString()), QStringLiteral("2500"));
    QCOMPARE(services->GetUnicodeString(QStringLiteral("Услуга 0000"), QString()), QStringLiteral("0"));
    QCOMPARE(services->GetUnicodeString(QStringLiteral("Услуга 4999"), QString()), QStringLiteral("7.5"));
    QCOMPARE(services->GetUnicodeString(longName, QString()), QStringLiteral("1500"));
}

// One stored "B" keeps its price: the presets do not come back below it.
void TestDealerInfoDialog::oneStoredServiceReplacesPresets()
{
    ValDir dealer(nullptr, QStringLiteral("Dealer"));
    dealer.NewDir(QStringLiteral("services"))->SetUnicodeString(QStringLiteral("B"), QStringLiteral("250"));
    {
        Shown shown(&dealer);
        QCOMPARE(Cell(Child<QTableWidget>(&shown.dialog, "servicesTableWidget"), 0, 0), QStringLiteral("B"));
        QCOMPARE(Cell(Child<QTableWidget>(&shown.dialog, "servicesTableWidget"), 1, 0), QString());
        shown.Ok();
    }
    QCOMPARE(ValuesOf(dealer.FindDir(QStringLiteral("services"))), QStringList { "B=250" });
}

// A "|" typed into a mark or a footnote is stored as "/" with a warning, so that the fields after
// it keep their places; the marks come back in their rows.
void TestDealerInfoDialog::barInMarksSanitised()
{
    ValDir dealer(nullptr, QStringLiteral("Dealer"));
    dealer.SetUnicodeString(QStringLiteral("termsTable"), QStringLiteral("*|две недели|**|месяц"));
    LogCapture log;
    {
        Shown shown(&dealer);
        QCOMPARE(Cell(Child<QTableWidget>(&shown.dialog, "termsTableWidget"), 1, 1), QStringLiteral("месяц"));
        SetCell(Child<QTableWidget>(&shown.dialog, "termsTableWidget"), 2, 0, QStringLiteral("a|b"));
        SetCell(Child<QTableWidget>(&shown.dialog, "termsTableWidget"), 9, 1, QStringLiteral("последняя"));
        shown.Ok();
    }
    const QString stored = dealer.GetUnicodeString(QStringLiteral("termsTable"), QString());
    QCOMPARE(stored.count(QLatin1Char('|')), 19);
    const QStringList fields = stored.split(QLatin1Char('|'));
    QCOMPARE(fields.at(4), QStringLiteral("a/b"));
    QCOMPARE(fields.at(19), QStringLiteral("последняя"));
    QCOMPARE(fields.at(3), QStringLiteral("месяц"));
    QVERIFY(!log.warnings.filter(QStringLiteral("a|b")).isEmpty());
    QVERIFY(log.Has(QStringLiteral("str1 = * str2 = две недели")));
}

// Cancel leaves every bound value and table as it was, but what the line prices dialog wrote
// stays in the tree.
void TestDealerInfoDialog::cancelKeepsLinePricesOnly()
{
    g_lineNames = { QStringLiteral("Гостиная") };
    ValDir dealer(nullptr, QStringLiteral("Dealer"));
    dealer.SetUnicodeString(QStringLiteral("dealerName"), QStringLiteral("Салон"));
    Shown shown(&dealer);
    Child<QLineEdit>(&shown.dialog, "dealerNameEdit")->setText(QStringLiteral("Другой"));
    Child<QDoubleSpinBox>(&shown.dialog, "priceCoefBox")->setValue(3.0);
    bool seen = false;
    OnModal<LinePricesDialog>([&seen](LinePricesDialog* prices) {
        seen = true;
        SetCell(Child<QTableWidget>(prices, "constantsTableWidget"), 0, 1, QStringLiteral("1.5"));
        Click(Child<QDialogButtonBox>(prices, "buttonBox"), QDialogButtonBox::Ok);
    });
    QTest::mouseClick(Child<QPushButton>(&shown.dialog, "linePricesButton"), Qt::LeftButton);
    QVERIFY(seen);
    shown.Cancel();
    QCOMPARE(shown.dialog.result(), int(QDialog::Rejected));
    QCOMPARE(dealer.GetValueNames(), QStringList { "dealerName" });
    QCOMPARE(dealer.GetUnicodeString(QStringLiteral("dealerName"), QString()), QStringLiteral("Салон"));
    QCOMPARE(ValuesOf(dealer.FindDir(QStringLiteral("line_prices"))), QStringList { "Гостиная=1,5" });
}

// Over a project's saved copy: its own title, only Close, read-only editors that look read-only and
// no line prices; the copy is left byte for byte as it was.
void TestDealerInfoDialog::savedCopyChangesNothing()
{
    ValDir dealer(nullptr, QStringLiteral("Dealer"));
    dealer.SetUnicodeString(QStringLiteral("dealerName"), QStringLiteral("Салон"));
    dealer.SetBinary(QStringLiteral("dealerLogo"), Png(4, 3));
    const QByteArray before = TreeBytes(&dealer);
    {
        Shown shown(&dealer, true);
        QCOMPARE(shown.dialog.windowTitle(), QStringLiteral("Сохраненные в проекте данные дилера"));
        // Only a close button, and it closes.
        auto* buttons = Child<QDialogButtonBox>(&shown.dialog, "buttonBox");
        QVERIFY(buttons->isVisible());
        QCOMPARE(buttons->standardButtons(), QDialogButtonBox::Close);
        // No field that cannot be typed into looks like one: none is white.
        const QColor window = shown.dialog.palette().color(QPalette::Window);
        int readOnlyFields = 0;
        for (QWidget* field : shown.dialog.findChildren<QWidget*>()) {
            const auto* line = qobject_cast<QLineEdit*>(field);
            const auto* text = qobject_cast<QTextEdit*>(field);
            const auto* spin = qobject_cast<QAbstractSpinBox*>(field);
            const auto* view = qobject_cast<QAbstractItemView*>(field);
            const bool readOnly = (line && line->isReadOnly()) || (text && text->isReadOnly())
                || (spin && spin->isReadOnly()) || (view && view->editTriggers() == QAbstractItemView::NoEditTriggers);
            if (!readOnly || !field->isVisible())
                continue;
            ++readOnlyFields;
            QVERIFY2(field->palette().color(QPalette::Base) == window, qPrintable(field->objectName()));
        }
        QVERIFY(readOnlyFields > 0);
        QVERIFY(Child<QLineEdit>(&shown.dialog, "dealerNameEdit")->isReadOnly());
        QVERIFY(Child<QTextEdit>(&shown.dialog, "dealerProperties")->isReadOnly());
        QVERIFY(Child<QDoubleSpinBox>(&shown.dialog, "priceCoefBox")->isReadOnly());
        QVERIFY(!Child<QComboBox>(&shown.dialog, "shopCitySectorBox")->isEnabled());
        QVERIFY(!Child<QPushButton>(&shown.dialog, "linePricesButton")->isEnabled());
        QCOMPARE(Child<QTableWidget>(&shown.dialog, "servicesTableWidget")->editTriggers(),
            QAbstractItemView::NoEditTriggers);
        // The logo can still be looked at.
        bool shownLogo = false;
        OnModal<ChoosePixmapDialog>([&shownLogo](ChoosePixmapDialog* chooser) {
            shownLogo = chooser->GetPixmap()->size() == QSize(4, 3);
            Child<QPushButton>(chooser, "removeButton")->click();
            Click(Child<QDialogButtonBox>(chooser, "buttonBox"), QDialogButtonBox::Ok);
        });
        Child<QToolButton>(&shown.dialog, "logoPixmapButton")->click();
        QVERIFY(shownLogo);
        buttons->button(QDialogButtonBox::Close)->click();
        QVERIFY(!shown.dialog.isVisible());
        QCOMPARE(shown.dialog.result(), int(QDialog::Rejected));
    }
    QCOMPARE(TreeBytes(&dealer), before);
}

// The three pictures go through the chooser: OK with a removed picture stores 0 bytes, Cancel
// keeps what was there, a new picture is stored as PNG.
void TestDealerInfoDialog::pictures()
{
    ValDir dealer(nullptr, QStringLiteral("Dealer"));
    const QByteArray logo = Png(8, 6);
    dealer.SetBinary(QStringLiteral("dealerLogo"), logo);
    dealer.SetBinary(QStringLiteral("wayToShopImage"), logo);
    {
        Shown shown(&dealer);
        OnModal<ChoosePixmapDialog>([](ChoosePixmapDialog* chooser) {
            Child<QPushButton>(chooser, "removeButton")->click();
            Click(Child<QDialogButtonBox>(chooser, "buttonBox"), QDialogButtonBox::Ok);
        });
        Child<QToolButton>(&shown.dialog, "logoPixmapButton")->click();
        QVERIFY(shown.dialog.GetDealerLogo().isEmpty());
        OnModal<ChoosePixmapDialog>([](ChoosePixmapDialog* chooser) {
            Child<QPushButton>(chooser, "removeButton")->click();
            Click(Child<QDialogButtonBox>(chooser, "buttonBox"), QDialogButtonBox::Cancel);
        });
        Child<QToolButton>(&shown.dialog, "attachWayToShopButton")->click();
        QCOMPARE(shown.dialog.GetWayToShopImage(), logo);
        GetOrdersTestSeams().chooseFile = [](QWidget*, const QString&) { return QStringLiteral("way.png"); };
        QImage way(20, 10, QImage::Format_RGB32);
        way.fill(Qt::red);
        QVERIFY(way.save(QStringLiteral("way.png")));
        OnModal<ChoosePixmapDialog>([](ChoosePixmapDialog* chooser) {
            Child<QPushButton>(chooser, "chooseButton")->click();
            Click(Child<QDialogButtonBox>(chooser, "buttonBox"), QDialogButtonBox::Ok);
        });
        Child<QToolButton>(&shown.dialog, "attachWayToStockButton")->click();
        GetOrdersTestSeams().chooseFile = nullptr;
        shown.Ok();
    }
    QCOMPARE(dealer.GetBinary(QStringLiteral("dealerLogo")).size(), 0);
    QCOMPARE(dealer.GetBinary(QStringLiteral("wayToShopImage")), logo);
    const QImage stock = QImage::fromData(dealer.GetBinary(QStringLiteral("wayToStockImage")), "PNG");
    QCOMPARE(stock.size(), QSize(20, 10));
}

// Lines beginning with "<" are neither shown nor changed; a coefficient is shown with the
// language's decimal mark and stored with a comma; a text that is no number is stored as typed;
// every listed line is written.
void TestDealerInfoDialog::linePrices()
{
    g_lineNames = { QStringLiteral("<Все>"), QStringLiteral("Кухня"), QStringLiteral("Гостиная") };
    ValDir dealer(nullptr, QStringLiteral("Dealer"));
    ValDir* lines = dealer.NewDir(QStringLiteral("line_prices"));
    lines->SetUnicodeString(QStringLiteral("<Все>"), QStringLiteral("2,0"));
    lines->SetUnicodeString(QStringLiteral("Гостиная"), QStringLiteral("1,25"));
    lines->SetUnicodeString(QStringLiteral("Спальня"), QStringLiteral("0,9"));

    LinePricesDialog dialog(nullptr, &dealer);
    QTableWidget* table = Child<QTableWidget>(&dialog, "constantsTableWidget");
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(Cell(table, 0, 0), QStringLiteral("Гостиная"));
    QCOMPARE(Cell(table, 0, 1), QStringLiteral("1,25"));
    QCOMPARE(Cell(table, 1, 0), QStringLiteral("Кухня"));
    QCOMPARE(Cell(table, 1, 1), QStringLiteral("0,0"));
    QVERIFY(!(table->item(0, 0)->flags() & Qt::ItemIsEditable));
    QVERIFY(table->item(0, 1)->flags() & Qt::ItemIsEditable);
    QCOMPARE(table->item(0, 1)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
    // A coefficient that is no number is refused by the rule of every price of the dealer data:
    // named, its cell current, nothing written.
    SetCell(table, 1, 1, QStringLiteral("abc"));
    dialog.show();
    const QString told = RefusedOk(&dialog);
    QVERIFY(dialog.isVisible());
    QVERIFY2(told.contains(QStringLiteral("«Кухня»")) && told.contains(QStringLiteral("abc")), qPrintable(told));
    QCOMPARE(table->currentRow(), 1);
    QCOMPARE(ValuesOf(lines), (QStringList { "<Все>=2,0", "Гостиная=1,25", "Спальня=0,9" }));
    // Mended, it is taken.
    SetCell(table, 1, 1, QStringLiteral("1,1"));
    Click(Child<QDialogButtonBox>(&dialog, "buttonBox"), QDialogButtonBox::Ok);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(ValuesOf(lines), (QStringList { "<Все>=2,0", "Гостиная=1,25", "Кухня=1,1", "Спальня=0,9" }));

    // Typed with a point, stored with a comma, shown again with the Russian mark.
    SetCell(table, 0, 1, QStringLiteral("1.5"));
    OnModal<LinePricesDialog>(
        [](LinePricesDialog* shown) { Click(Child<QDialogButtonBox>(shown, "buttonBox"), QDialogButtonBox::Ok); });
    dialog.exec();
    QCOMPARE(lines->GetUnicodeString(QStringLiteral("Гостиная"), QString()), QStringLiteral("1,5"));
    LinePricesDialog again(nullptr, &dealer);
    QCOMPARE(Cell(Child<QTableWidget>(&again, "constantsTableWidget"), 0, 1), QStringLiteral("1,5"));
}

// Cancel writes nothing, though a tree without "line_prices" gains the empty folder.
void TestDealerInfoDialog::linePricesCancel()
{
    g_lineNames = { QStringLiteral("Кухня") };
    ValDir dealer(nullptr, QStringLiteral("Dealer"));
    LinePricesDialog dialog(nullptr, &dealer);
    QVERIFY(dealer.FindDir(QStringLiteral("line_prices")));
    SetCell(Child<QTableWidget>(&dialog, "constantsTableWidget"), 0, 1, QStringLiteral("1.1"));
    OnModal<LinePricesDialog>(
        [](LinePricesDialog* shown) { Click(Child<QDialogButtonBox>(shown, "buttonBox"), QDialogButtonBox::Cancel); });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QVERIFY(dealer.FindDir(QStringLiteral("line_prices"))->GetValueNames().isEmpty());
}

void TestDealerInfoDialog::typedSpellings_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<double>("value");
    for (const price_spellings::Spelling& s : price_spellings::Spellings()) {
        const bool coefficient = price_spellings::IsCoefficient(s);
        QTest::newRow(qPrintable(QStringLiteral("constant, %1").arg(QLatin1String(s.name)))) << "constant" << s.text
                                                                                               << s.price << s.value;
        QTest::newRow(qPrintable(QStringLiteral("service, %1").arg(QLatin1String(s.name)))) << "service" << s.text
                                                                                              << s.price << s.value;
        QTest::newRow(qPrintable(QStringLiteral("line, %1").arg(QLatin1String(s.name)))) << "line" << s.text
                                                                                           << coefficient << s.value;
        // A box holds a number: the general coefficient may not be left empty.
        const bool general = coefficient && !s.text.trimmed().isEmpty();
        QTest::newRow(qPrintable(QStringLiteral("coefficient, %1").arg(QLatin1String(s.name))))
            << "coefficient" << s.text << general << s.value;
        QTest::newRow(qPrintable(QStringLiteral("coefficient and Enter, %1").arg(QLatin1String(s.name))))
            << "coefficient and Enter" << s.text << general << s.value;
    }
}

// Every price field of the dealer data windows, typed into key by key, takes a spelling exactly
// when the rule of every dealer price does, and what it stores reads back by the readers the
// documents use as that value; what it refuses is named, its bound written as the rule takes it,
// and nothing is stored.
void TestDealerInfoDialog::typedSpellings()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(bool, taken);
    QFETCH(double, value);
    using DD = DealerData;
    const QString service = QStringLiteral("Сборка кухни");
    const QString line = QStringLiteral("Кухня");
    ValDir dealer(nullptr, QStringLiteral("Dealer"));
    dealer.NewDir(QStringLiteral("constants"))->SetUnicodeString(DD::ConstantKey(DD::Assembling), QStringLiteral("700"));
    dealer.NewDir(QStringLiteral("services"))->SetUnicodeString(service, QStringLiteral("100"));
    dealer.NewDir(QStringLiteral("line_prices"))->SetUnicodeString(line, QStringLiteral("1,2"));
    dealer.SetBinary(QStringLiteral("priceCoef2"), Coef2(1.5));
    const QByteArray before = TreeBytes(&dealer);
    g_lineNames = { line };

    std::unique_ptr<QDialog> dialog;
    QWidget* typedInto = nullptr;
    QString name;
    auto kind = DD::PriceKind::Amount;
    if (field == QLatin1String("line")) {
        dialog = std::make_unique<LinePricesDialog>(nullptr, &dealer);
        typedInto = Child<QTableWidget>(dialog.get(), "constantsTableWidget");
        name = line;
        kind = DD::PriceKind::Coefficient;
    } else {
        dialog = std::make_unique<DealerInfoDialog>(nullptr, &dealer, false);
        auto* tabs = Child<QTabWidget>(dialog.get(), "tabWidget");
        if (field == QLatin1String("constant")) {
            typedInto = Child<QTableWidget>(dialog.get(), "constantsTableWidget");
            name = DD::ConstantKey(DD::Assembling);
        } else if (field == QLatin1String("service")) {
            typedInto = Child<QTableWidget>(dialog.get(), "servicesTableWidget");
            name = service;
        } else {
            typedInto = Child<CoefficientSpinBox>(dialog.get(), "priceCoefBox");
            name = QStringLiteral("Ценовой коэффициент");
            kind = DD::PriceKind::Coefficient;
        }
        for (int page = 0; page < tabs->count(); ++page) {
            if (tabs->widget(page)->isAncestorOf(typedInto))
                tabs->setCurrentIndex(page);
        }
    }
    dialog->show();
    dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    if (auto* table = qobject_cast<QTableWidget*>(typedInto)) {
        int row = 0;
        while (row < table->rowCount() && Cell(table, row, 0) != name)
            ++row;
        QVERIFY(row < table->rowCount());
        QVERIFY(TypeIntoCell(table, row, text));
    } else {
        typedInto->setFocus();
        QTest::keyClick(typedInto, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(typedInto, Qt::Key_Delete);
        Type(typedInto, text);
    }

    const QString told = PressOk(dialog.get(), typedInto, field.endsWith(QLatin1String("Enter")));
    QCOMPARE(told.isEmpty(), taken);
    QCOMPARE(dialog->result() == QDialog::Accepted, taken);
    if (!taken) {
        QVERIFY(dialog->isVisible());
        QVERIFY2(told.contains(name, Qt::CaseInsensitive), qPrintable(told));
        QVERIFY2(told.contains(DD::MostText(kind)), qPrintable(told));
        QCOMPARE(TreeBytes(&dealer), before);
        return;
    }
    // Read back as the order form and the documents read it.
    double read = -1;
    if (field == QLatin1String("constant")) {
        QVERIFY(DD::ReadConstant(&dealer, DD::Assembling, &read));
        QCOMPARE(read, value);
    } else if (field == QLatin1String("service")) {
        QCOMPARE(DD::ServicePrice(&dealer, service), tvp::RoundMoney(value));
    } else if (field == QLatin1String("line")) {
        // 0 or nothing leaves the line to the general coefficient.
        QCOMPARE(DD::LineCoef(dealer.FindDir(QStringLiteral("line_prices")), line, 1.5), value == 0 ? 1.5 : value);
    } else {
        QCOMPARE(DD::ReadPricing(&dealer).coef, value);
    }
}

// A general coefficient stored that is no coefficient shows as not set, is left as it was by an end
// that writes what the window shows, and is asked for at OK; a number typed then is taken. One
// typed that is none stays shown as typed when another page is shown or the focus leaves it.
void TestDealerInfoDialog::coefficientNotSetStaysNamed()
{
    ValDir dealer(nullptr, QStringLiteral("Dealer"));
    dealer.SetBinary(QStringLiteral("priceCoef2"), Coef2(-2));
    QVERIFY(std::isnan(DealerInfoDialog::LoadedPriceCoef(&dealer)));
    Shown shown(&dealer);
    auto* box = Child<CoefficientSpinBox>(&shown.dialog, "priceCoefBox");
    QVERIFY(box->text().isEmpty());
    QVERIFY(!box->HoldsCoefficient());
    ValDir written(nullptr, QStringLiteral("Dealer"));
    written.SetBinary(QStringLiteral("priceCoef2"), Coef2(-2));
    shown.dialog.WriteShown(&written);
    QCOMPARE(written.GetBinary(QStringLiteral("priceCoef2")), Coef2(-2));
    const QString told = RefusedOk(&shown.dialog);
    QVERIFY2(told.contains(QStringLiteral("Ценовой коэффициент не задан")), qPrintable(told));
    QVERIFY(shown.dialog.isVisible());

    shown.dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&shown.dialog));
    box->setFocus();
    Type(box, QStringLiteral("один"));
    auto* tabs = Child<QTabWidget>(&shown.dialog, "tabWidget");
    const int page = tabs->currentIndex();
    tabs->setCurrentIndex((page + 1) % tabs->count());
    tabs->setCurrentIndex(page);
    Child<QLineEdit>(&shown.dialog, "dealerNameEdit")->setFocus();
    QCOMPARE(box->text(), QStringLiteral("один"));
    QVERIFY(RefusedOk(&shown.dialog).contains(QStringLiteral("«один»")));

    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    Type(box, QStringLiteral("1 250,5"));
    shown.Ok();
    QCOMPARE(shown.dialog.result(), int(QDialog::Accepted));
    QCOMPARE(DealerData::ReadPriceCoef2(&dealer), 1250.5);
}

QTEST_MAIN(TestDealerInfoDialog)
#include "test_dealer_info_dialog.moc"
