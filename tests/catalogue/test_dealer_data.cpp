/*
 * Tests DealerData's readers and writers, both on small ValDir trees built here and on a demo
 * dealer file that initTestCase writes into a temporary folder. The byte helpers and Dealer build
 * the inputs; data rows pair each input with the value, text, notice or decision expected back. A
 * price that is not set reads as NaN, so checks compare isnan on both sides before they compare
 * values, since NaN never equals itself.
 */
#include "demo_fixture.h"
#include "log_capture.h"

#include "ddval_file.h"
#include "dealer_data.h"
#include "price_spellings.h"
#include "valdir.h"

#include <QTest>
#include <QtEndian>

#include <cmath>
#include <limits>
#include <memory>

// The value formats of the dealer's data: the coefficient in both of its forms, the 20 fields of
// the terms table, the constants under the keys the demo dealer file (written from its own texts)
// holds, the empty record, and the comparison that decides whether a project's copy is replaced.
class TestDealerData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void priceCoef2_data();
    void priceCoef2();
    void writtenCoefficient_data();
    void writtenCoefficient();
    void termsTable_data();
    void termsTable();
    void joinKeepsFieldsInPlace();
    void demoFileConstants();
    void longerDeliveryKey_data();
    void longerDeliveryKey();
    void emptyRecord();
    void copyDiffers_data();
    void copyDiffers();
    void notSetNotice_data();
    void notSetNotice();
    void priceRule_data();
    void priceRule();
    void coefNotSet_data();
    void coefNotSet();

private:
    // Made current in initTestCase and holding the dealer.info that demoFileConstants loads.
    fixture::DemoFolder m_folder;
};

// Registers the type so shared_ptr<ValDir> can serve as a QTest column in copyDiffers_data.
Q_DECLARE_METATYPE(std::shared_ptr<ValDir>)

namespace {

// Always little-endian whatever the host, which is the layout the priceCoef2 rows expect of an
// 8-byte coefficient.
QByteArray DoubleBytes(double value)
{
    QByteArray bytes(8, '\0');
    qToLittleEndian<double>(value, bytes.data());
    return bytes;
}

// A 4-byte float, used to show that a value of the wrong size is not read as a coefficient.
QByteArray FloatBytes(float value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian<float>(value, bytes.data());
    return bytes;
}

// A dealer tree with the three values the comparison reads; a null coefficient is left out.
std::shared_ptr<ValDir> Dealer(const QByteArray& coef, const QString& name, int roundType = -1)
{
    auto dealer = std::make_shared<ValDir>(nullptr, QStringLiteral("Dealer"));
    if (!coef.isNull())
        dealer->SetBinary(QStringLiteral("priceCoef2"), coef);
    if (!name.isNull())
        dealer->SetUnicodeString(QStringLiteral("dealerName"), name);
    // With the default of -1, roundType is left out of the tree.
    if (roundType >= 0)
        dealer->SetInt(QStringLiteral("roundType"), roundType);
    return dealer;
}

} // namespace

void TestDealerData::initTestCase()
{
    QVERIFY(m_folder.IsValid());
    QVERIFY(m_folder.MakeCurrent());
    // The folder is current before the demo data is written into it.
    QVERIFY2(WriteDemoDealer(m_folder.Path(), nullptr), "the demo dealer data cannot be written");
}

void TestDealerData::priceCoef2_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<double>("expected");

    // Only exactly 8 bytes are read as a double; 4 bytes, 9 bytes and no value all read as 1.
    QTest::newRow("8 bytes are a little-endian double") << DoubleBytes(1.25) << 1.25;
    QTest::newRow("8 bytes of zero are 0") << DoubleBytes(0.0) << 0.0;
    QTest::newRow("4 bytes (a float) count as 1") << FloatBytes(1.25f) << 1.0;
    QTest::newRow("no value counts as 1") << QByteArray() << 1.0;
    QTest::newRow("9 bytes count as 1") << (DoubleBytes(1.5) + 'x') << 1.0;
    // By the rule of every price of the dealer data: a coefficient from 0 to the most, or not set
    // (NaN), which prices nothing and is named as a line's is.
    const double notSet = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("NaN is not set") << DoubleBytes(std::numeric_limits<double>::quiet_NaN()) << notSet;
    QTest::newRow("infinity is not set") << DoubleBytes(std::numeric_limits<double>::infinity()) << notSet;
    // The bound is inclusive: 999999 is read, while 1000000, 1e300, infinity, a negative value and
    // NaN all read as not set.
    QTest::newRow("the most a coefficient is") << DoubleBytes(999999.0) << 999999.0;
    QTest::newRow("negative is not set") << DoubleBytes(-1.5) << notSet;
    QTest::newRow("10^300 is not set") << DoubleBytes(1e300) << notSet;
    QTest::newRow("past the most is not set") << DoubleBytes(1000000.0) << notSet;
}

void TestDealerData::priceCoef2()
{
    QFETCH(QByteArray, bytes);
    QFETCH(double, expected);

    ValDir dealer(nullptr, QStringLiteral("Dealer"));
    // The "no value" row's empty bytes mean priceCoef2 is never written, unlike a present but
    // empty value.
    if (!bytes.isEmpty())
        dealer.SetBinary(QStringLiteral("priceCoef2"), bytes);
    LogCapture log;
    const double read = DealerData::ReadPriceCoef2(&dealer);
    // NaN is matched by isnan alone; values are compared only when a number is expected.
    QCOMPARE(std::isnan(read), std::isnan(expected));
    if (!std::isnan(expected))
        QCOMPARE(read, expected);
    // Told where it is used, not in the log.
    QVERIFY(log.warnings.isEmpty());
    // A null dealer prices as 1.0.
    QCOMPARE(DealerData::ReadPriceCoef2(nullptr), 1.0);
}

void TestDealerData::writtenCoefficient_data()
{
    QTest::addColumn<double>("coef");
    QTest::addColumn<QString>("text");

    // The text form keeps six significant digits, drops trailing zeros and uses an exponent below
    // 0.0001: 1/3 becomes 0.333333 and 0.00005 becomes 5e-05.
    QTest::newRow("one is written 1") << 1.0 << "1";
    QTest::newRow("trailing zeros are dropped") << 1.25 << "1.25";
    QTest::newRow("six significant digits") << 1.0 / 3.0 << "0.333333";
    QTest::newRow("exponent below 0.0001") << 0.00005 << "5e-05";
}

void TestDealerData::writtenCoefficient()
{
    QFETCH(double, coef);
    QFETCH(QString, text);

    ValDir dealer(nullptr, QStringLiteral("Dealer"));
    DealerData::WritePriceCoef(&dealer, coef);
    QCOMPARE(dealer.GetUnicodeString(QStringLiteral("priceCoef"), QString()), text);
    // The binary value keeps the full double, so reading it back equals coef exactly even where
    // the text lost digits.
    QCOMPARE(dealer.GetBinary(QStringLiteral("priceCoef2")), DoubleBytes(coef));
    QCOMPARE(DealerData::ReadPriceCoef2(&dealer), coef);
}

void TestDealerData::termsTable_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QString>("last");

    // Splitting always gives 20 fields. Missing ones are empty; in the last row, nineteen "a"
    // fields and then "t" fill all 20, and "extra" and "more" are dropped.
    QTest::newRow("empty text gives 20 empty fields") << QString() << QStringList { QString(), QString() } << QString();
    QTest::newRow("a short text is padded")
        << "*|две недели" << QStringList { QStringLiteral("*"), QStringLiteral("две недели") } << QString();
    QTest::newRow("empty cells keep the pairs aligned")
        << "||**|месяц" << QStringList { QString(), QString(), QStringLiteral("**"), QStringLiteral("месяц") }
        << QString();
    QTest::newRow("fields past the twentieth are dropped")
        << QStringLiteral("a|").repeated(19) + QStringLiteral("t|extra|more")
        << QStringList { QStringLiteral("a"), QStringLiteral("a") } << "t";
}

void TestDealerData::termsTable()
{
    QFETCH(QString, text);
    QFETCH(QStringList, first);
    QFETCH(QString, last);

    const QStringList fields = DealerData::SplitTermsTable(text);
    QCOMPARE(fields.size(), 20);
    QCOMPARE(fields.mid(0, first.size()), first);
    QCOMPARE(fields.last(), last);
    // Joined again: exactly 19 separators, and the same fields when split.
    const QString joined = DealerData::JoinTermsTable(fields);
    QCOMPARE(joined.count(QLatin1Char('|')), 19);
    QCOMPARE(DealerData::SplitTermsTable(joined), fields);
}

void TestDealerData::joinKeepsFieldsInPlace()
{
    // An empty list is padded to 20 empty fields, so it joins to 19 bars and nothing else.
    QCOMPARE(DealerData::JoinTermsTable({}), QString(19, QLatin1Char('|')));

    QStringList fields(20);
    // A field that itself holds a bar would shift every later field. Joining writes it back with a
    // broken bar instead and logs one warning, so all 20 fields keep their places.
    fields[0] = QStringLiteral("*|**");
    fields[1] = QStringLiteral("две недели");
    fields[19] = QStringLiteral("последний");
    LogCapture log;
    const QStringList back = DealerData::SplitTermsTable(DealerData::JoinTermsTable(fields));
    QCOMPARE(log.warnings.size(), 1);
    QCOMPARE(back.at(0), QStringLiteral("*¦**"));
    QCOMPARE(back.at(1), QStringLiteral("две недели"));
    QCOMPARE(back.at(19), QStringLiteral("последний"));
}

void TestDealerData::demoFileConstants()
{
    // The demo file is loaded under the root name dealer.
    const std::unique_ptr<ValDir> dealer(
        DDValFile::Load(m_folder.Path(QStringLiteral("dealer.info")), QStringLiteral("dealer")));
    QVERIFY(dealer);
    const ValDir* constants = dealer->FindDir(QStringLiteral("constants"));
    QVERIFY(constants);
    // Every key the file holds is one of the ten, and every one of the ten reads a number.
    QCOMPARE(constants->GetValueNames().size(), int(DealerData::ConstantCount));
    for (int i = 0; i < DealerData::ConstantCount; ++i) {
        const auto constant = DealerData::Constant(i);
        const QString key = DealerData::ConstantKey(constant);
        QVERIFY2(constants->HasValue(key), qPrintable(key));
        bool number = false;
        DealerData::GetConstant(dealer.get(), constant).toDouble(&number);
        QVERIFY2(number, qPrintable(key));
        QVERIFY(!DealerData::ConstantUnit(constant).isEmpty());
    }
    QCOMPARE(DealerData::GetConstant(dealer.get(), DealerData::DeliveryToEntrance), QStringLiteral("1500"));
    QCOMPARE(DealerData::GetConstant(dealer.get(), DealerData::OutOfCityAssembling), QStringLiteral("10"));

    // Every value of the file, under the names the readers use.
    const QLatin1String values[] = { DealerData::dealerName, DealerData::dealerProperties, DealerData::dealerLogo,
        DealerData::shopCity, DealerData::shopCitySector, DealerData::shopStreet, DealerData::shopHouse,
        DealerData::shopMetro, DealerData::shopPhone, DealerData::shopAdressNotes, DealerData::wayToShopImage,
        DealerData::stockCity, DealerData::stockCitySector, DealerData::stockStreet, DealerData::stockHouse,
        DealerData::stockMetro, DealerData::stockPhone, DealerData::stockAdressNotes, DealerData::wayToStockImage,
        DealerData::priceCoef, DealerData::priceCoef2, DealerData::roundType, DealerData::divideMinDeliveryPrice,
        DealerData::termsTable };
    QStringList names;
    for (QLatin1String name : values)
        names << QString(name);
    names.sort();
    // The sorted list is compared whole, so the file holds no value beyond these names, and
    // GetValueNames gives them in sorted order.
    QCOMPARE(dealer->GetValueNames(), names);
    QCOMPARE(dealer->GetName(), QString(DealerData::Dealer));

    // The rest of the file as the readers take it.
    QCOMPARE(DealerData::ReadPriceCoef2(dealer.get()), 1.125);
    QCOMPARE(dealer->GetInt(QString(DealerData::roundType), 0), 2);
    QCOMPARE(DealerData::SplitTermsTable(dealer->GetUnicodeString(QString(DealerData::termsTable), QString())).at(4),
        QStringLiteral("***"));
    QCOMPARE(dealer->FindDir(QString(DealerData::services))->GetValueNames().size(), 3);
    QVERIFY(dealer->FindDir(QString(DealerData::line_prices)));
    QVERIFY(!dealer->GetBinary(QString(DealerData::dealerLogo)).isEmpty());
    QVERIFY(dealer->HasValue(QString(DealerData::wayToStockImage)));
}

void TestDealerData::longerDeliveryKey_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("constant");
    QTest::addColumn<QString>("expected");

    // The longer spelling is accepted only for DeliveryToEntrance, and any other spelling finds
    // nothing.
    const QString longKey = QStringLiteral("Цена доставки до дверей подъезда в пределах города");
    QTest::newRow("delivery under the longer spelling is found")
        << longKey << int(DealerData::DeliveryToEntrance) << "900";
    QTest::newRow("the longer spelling names no other constant") << longKey << int(DealerData::Assembling) << "";
    QTest::newRow("a key spelt otherwise is not found") << "цена сборки" << int(DealerData::Assembling) << "";
}

void TestDealerData::longerDeliveryKey()
{
    QFETCH(QString, key);
    QFETCH(int, constant);
    QFETCH(QString, expected);

    ValDir dealer(nullptr, QStringLiteral("Dealer"));
    dealer.NewDir(QStringLiteral("constants"))->SetUnicodeString(key, QStringLiteral("900"));
    QCOMPARE(DealerData::GetConstant(&dealer, DealerData::Constant(constant)), expected);

    // With both spellings, the one the dialog writes wins.
    dealer.FindDir(QStringLiteral("constants"))
        ->SetUnicodeString(DealerData::ConstantKey(DealerData::DeliveryToEntrance), QStringLiteral("1500"));
    QCOMPARE(DealerData::GetConstant(&dealer, DealerData::DeliveryToEntrance), QStringLiteral("1500"));
    // A null dealer gives an empty string, the same as a key that is not found.
    QCOMPARE(DealerData::GetConstant(nullptr, DealerData::DeliveryToEntrance), QString());
}

void TestDealerData::emptyRecord()
{
    ValDir project(nullptr, QStringLiteral("root"));
    // The record is made under the project as Dealer, with no values and only the constants and
    // services folders, both empty.
    ValDir* record = DealerData::NewEmptyRecord(&project);
    QCOMPARE(project.FindDir(QStringLiteral("Dealer")), record);
    QCOMPARE(record->GetValueNames(), QStringList());
    QCOMPARE(record->GetChildCount(), 2);
    for (const char* child : { "constants", "services" }) {
        const ValDir* folder = record->FindDir(QLatin1String(child));
        QVERIFY2(folder, child);
        QCOMPARE(folder->GetChildCount(), 0);
        QVERIFY(folder->GetValueNames().isEmpty());
    }
    // Priced as a dealer without a coefficient of its own.
    QCOMPARE(DealerData::ReadPriceCoef2(record), 1.0);
    // With no parent the record stands alone, and the caller deletes it.
    delete DealerData::NewEmptyRecord(nullptr);
}

void TestDealerData::copyDiffers_data()
{
    QTest::addColumn<std::shared_ptr<ValDir>>("copy");
    QTest::addColumn<std::shared_ptr<ValDir>>("current");
    QTest::addColumn<bool>("differs");

    // Coefficients are treated as equal within a tolerance between 1e-8 and 1e-6. A missing or
    // 4-byte coefficient counts as 1.0 and a missing rounding as 0, matching how they read.
    const QString name = QStringLiteral("Салон");
    const auto current = Dealer(DoubleBytes(1.2), name, 2);
    QTest::newRow("the same data") << Dealer(DoubleBytes(1.2), name, 2) << current << false;
    QTest::newRow("coefficients 1e-8 apart are the same")
        << Dealer(DoubleBytes(1.2 + 1e-8), name, 2) << current << false;
    QTest::newRow("coefficients 1e-6 apart differ") << Dealer(DoubleBytes(1.2 + 1e-6), name, 2) << current << true;
    QTest::newRow("a missing coefficient is 1.0")
        << Dealer(QByteArray(), name, 2) << Dealer(DoubleBytes(1.0), name, 2) << false;
    QTest::newRow("a 4-byte coefficient is 1.0")
        << Dealer(FloatBytes(1.2f), name, 2) << Dealer(DoubleBytes(1.0), name, 2) << false;
    QTest::newRow("another dealer name differs")
        << Dealer(DoubleBytes(1.2), name + QLatin1Char(' '), 2) << current << true;
    QTest::newRow("another rounding differs") << Dealer(DoubleBytes(1.2), name, 1) << current << true;
    QTest::newRow("a missing rounding is 0")
        << Dealer(DoubleBytes(1.2), name) << Dealer(DoubleBytes(1.2), name, 0) << false;
    // A project with no copy always differs, yet with no current data there is nothing to replace,
    // so a copy never differs from a null.
    QTest::newRow("a project without a copy differs") << std::shared_ptr<ValDir>() << current << true;
    const QByteArray nan = DoubleBytes(std::numeric_limits<double>::quiet_NaN());
    QTest::newRow("a coefficient not set differs from one set") << Dealer(nan, name, 2) << current << true;
    QTest::newRow("one set differs from one not set") << current << Dealer(nan, name, 2) << true;
    // NaN and -1 both read as not set, so two unset coefficients compare equal whatever their
    // bytes.
    QTest::newRow("two not set are the same") << Dealer(nan, name, 2) << Dealer(DoubleBytes(-1), name, 2) << false;
    QTest::newRow("no current data: nothing to replace with")
        << Dealer(DoubleBytes(1.2), name, 2) << std::shared_ptr<ValDir>() << false;
}

void TestDealerData::copyDiffers()
{
    QFETCH(std::shared_ptr<ValDir>, copy);
    QFETCH(std::shared_ptr<ValDir>, current);
    QFETCH(bool, differs);

    // The argument order matters: the project's copy comes first and the current data second.
    QCOMPARE(DealerData::CopyDiffers(copy.get(), current.get()), differs);
}


// The notice names each price not set: constants, services and lines' coefficients, a lone
// coefficient in its own gender, and only the kinds the set holds.
void TestDealerData::notSetNotice_data()
{
    using DD = DealerData;
    QTest::addColumn<unsigned>("unset");
    QTest::addColumn<QStringList>("services");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("notice");

    const QStringList line { QStringLiteral("Гостиная") };
    const QStringList service { QStringLiteral("Навеска полок") };
    // unset is a bit mask. LinesBit selects the lines list, ServicesBit the services list, and Bit
    // of a constant names that constant. A list whose bit is clear is ignored, as in the
    // service-only row.
    QTest::newRow("a line") << unsigned(DD::LinesBit) << QStringList() << line
                            << QStringLiteral("— (в данных дилера не задан коэффициент линии «Гостиная»)");
    QTest::newRow("two lines") << unsigned(DD::LinesBit) << QStringList()
                               << QStringList { QStringLiteral("Гостиная"), QStringLiteral("Спальня") }
                               << QStringLiteral("— (в данных дилера не заданы коэффициент линии «Гостиная», "
                                                 "коэффициент линии «Спальня»)");
    QTest::newRow("a constant and a line") << unsigned(DD::Bit(DD::Assembling) | DD::LinesBit) << service << line
                                           << QStringLiteral("— (в данных дилера не заданы «Цена сборки», "
                                                             "коэффициент линии «Гостиная»)");
    QTest::newRow("a service, the lines not in the set") << unsigned(DD::ServicesBit) << service << line
                                                         << QStringLiteral("— (в данных дилера не задана цена "
                                                                           "услуги «Навеска полок»)");
    QTest::newRow("a service and a line") << unsigned(DD::ServicesBit | DD::LinesBit) << service << line
                                          << QStringLiteral("— (в данных дилера не заданы цена услуги «Навеска "
                                                            "полок», коэффициент линии «Гостиная»)");
    // An empty line name stands for the general coefficient, which is named without a line.
    QTest::newRow("the general coefficient") << unsigned(DD::LinesBit) << QStringList() << QStringList { QString() }
                                             << QStringLiteral("— (в данных дилера не задан ценовой коэффициент)");
    QTest::newRow("the general coefficient and a line")
        << unsigned(DD::LinesBit) << QStringList() << QStringList { QString(), QStringLiteral("Гостиная") }
        << QStringLiteral("— (в данных дилера не заданы ценовой коэффициент, коэффициент линии «Гостиная»)");
    // An empty expected notice marks this row for the bounded check in notSetNotice instead of an
    // exact comparison.
    QTest::newRow("a line named by a long word")
        << unsigned(DD::LinesBit) << QStringList() << QStringList { QString(10000, QLatin1Char('x')) } << QString();
}

void TestDealerData::notSetNotice()
{
    QFETCH(unsigned, unset);
    QFETCH(QStringList, services);
    QFETCH(QStringList, lines);
    QFETCH(QString, notice);

    const QString shown = DealerData::NotSetNotice(unset, services, lines);
    if (notice.isEmpty()) {
        // The catalogue's text, bounded: the notice stays readable.
        QVERIFY(shown.startsWith(QStringLiteral("— (в данных дилера не задан коэффициент линии «x")));
        QVERIFY(shown.size() < 1000);
        return;
    }
    QCOMPARE(shown, notice);
}

void TestDealerData::priceRule_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("price");
    QTest::addColumn<double>("value");
    // Each spelling supplies a row name, the text, whether it is a price, and the value it should
    // read as.
    for (const price_spellings::Spelling& s : price_spellings::Spellings())
        QTest::newRow(s.name) << s.text << s.price << s.value;
}

// The rule of every dealer price over every spelling, for each kind by its bound; what a window
// stores of a price (PlainPrice) reads the same, without its blanks.
void TestDealerData::priceRule()
{
    QFETCH(QString, text);
    QFETCH(bool, price);
    QFETCH(double, value);
    using DD = DealerData;
    for (const auto kind : { DD::PriceKind::Amount, DD::PriceKind::Percent, DD::PriceKind::Coefficient }) {
        // read is reset before each call so that a value left over from an earlier call cannot
        // pass the comparison.
        double read = -1;
        // A spelling is accepted for a kind only when it is a price and its value is within that
        // kind's bound, so one spelling may pass as a coefficient and fail as a percent.
        const bool taken = price && value <= DD::MostOf(kind);
        QCOMPARE(DD::IsPrice(kind, text, &read), taken);
        if (taken)
            QCOMPARE(read, value);
        const QString stored = DD::PlainPrice(text);
        read = -1;
        QCOMPARE(DD::IsPrice(kind, stored, &read), taken);
        if (taken) {
            QCOMPARE(read, value);
            // The stored form keeps no spaces inside it and no no-break spaces anywhere.
            QVERIFY(!stored.trimmed().contains(QLatin1Char(' ')) && !stored.contains(QChar::Nbsp));
        }
        // The bound as a window's hint writes it is taken back as the bound.
        QVERIFY(DD::IsPrice(kind, DD::MostText(kind), &read));
        QCOMPARE(read, DD::MostOf(kind));
    }
}

void TestDealerData::coefNotSet_data()
{
    QTest::addColumn<QString>("own");
    QTest::addColumn<double>("general");
    QTest::addColumn<bool>("unset");
    QTest::addColumn<QString>("which");

    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The own coefficient is written with a comma, as in "1,2", and still reads as set. A text
    // that is not a price leaves it unset and names the line. A zero of its own falls back to the
    // general one, which the empty name stands for.
    QTest::newRow("its own, set") << "1,2" << 1.5 << false << "";
    QTest::newRow("its own, set, the general not") << "1,2" << nan << false << "";
    QTest::newRow("its own is no price") << "abc" << 1.5 << true << "Гостиная";
    QTest::newRow("its own is no price, the general not set either") << "abc" << nan << true << "Гостиная";
    QTest::newRow("none of its own, the general set") << "" << 1.5 << false << "";
    QTest::newRow("none of its own, the general not set") << "" << nan << true << "";
    QTest::newRow("0 of its own, the general not set") << "0,0" << nan << true << "";
}

// Which coefficient a line's furniture goes unpriced by: its own, or the general one it takes.
void TestDealerData::coefNotSet()
{
    QFETCH(QString, own);
    QFETCH(double, general);
    QFETCH(bool, unset);
    QFETCH(QString, which);
    const QString line = QStringLiteral("Гостиная");
    ValDir lines(nullptr, QStringLiteral("line_prices"));
    if (!own.isEmpty())
        lines.SetUnicodeString(line, own);
    // Preset so the check can see that CoefNotSet writes the name only when it reports a
    // coefficient as not set.
    QString named = QStringLiteral("untouched");
    QCOMPARE(DealerData::CoefNotSet(&lines, line, general, &named), unset);
    QCOMPARE(named, unset ? which : QStringLiteral("untouched"));
    // LineCoef is NaN in exactly the cases CoefNotSet reports.
    QCOMPARE(std::isnan(DealerData::LineCoef(&lines, line, general)), unset);
    // Furniture of no line, or without line coefficients at all, takes the general one.
    QCOMPARE(DealerData::CoefNotSet(&lines, QString(), general, &named), std::isnan(general));
    QCOMPARE(DealerData::CoefNotSet(nullptr, line, general, &named), std::isnan(general));
    // After the last call falls back to an unset general coefficient, the name written is empty,
    // meaning the general one.
    if (std::isnan(general))
        QCOMPARE(named, QString());
}

QTEST_MAIN(TestDealerData)
#include "test_dealer_data.moc"
