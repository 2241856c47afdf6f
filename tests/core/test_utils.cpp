#include "busy_progress.h"
#include "program_globals.h"
#include "program_translation.h"
#include "tvp_utils.h"
#include "tvp_utils_widget.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QProgressDialog>
#include <QSettings>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>
#include <QThread>
#include <QTimer>
#include <QTranslator>
#include <QWidget>

#include <atomic>
#include <cmath>
#include <limits>

class TestUtils : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void roundPrice_data();
    void roundPrice();
    void moneyToText_data();
    void moneyToText();
    void shownNumbers_data();
    void shownNumbers();
    void parseDecimal();
    void splitPath_data();
    void splitPath();
    void lengthToText_data();
    void lengthToText();
    void byteSizeToText_data();
    void byteSizeToText();
    void escapeHtml_data();
    void escapeHtml();
    void boundedValue_data();
    void boundedValue();
    void boundedLine_data();
    void boundedLine();
    void escapeHtmlKeepingNumbers();
    void toIdentifier();
    void documentDates_data();
    void documentDates();
    void documentFontKeepsLetters();
    void windows1251();
    void catalogueText();
    void catalogueTextMemo();
    void readLines_data();
    void readLines();
    void programFolder();
    void toGLMatrix();
    void widgetGeometry();
    void busyProgress();
    void busyProgressEnds();
    void whileBusy();
};

void TestUtils::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("Tovel"));
    QCoreApplication::setApplicationName(QStringLiteral("TovelFurnitureDesignerTest"));
    QSettings().clear();
}

void TestUtils::roundPrice_data()
{
    QTest::addColumn<double>("price");
    QTest::addColumn<double>("coef");
    QTest::addColumn<unsigned>("type");
    QTest::addColumn<double>("expected");

    QTest::newRow("tiny price is free") << 0.000000001 << 1e12 << 0u << 0.0;
    QTest::newRow("negative price") << -5.0 << 1.0 << 2u << 0.0;
    QTest::newRow("whole, nearest") << 100.0 << 1.0 << 0u << 100.0;
    QTest::newRow("whole, down") << 100.0 << 1.0 << 1u << 100.0;
    QTest::newRow("whole, up stays whole") << 100.0 << 1.0 << 2u << 100.0;
    QTest::newRow("2.0 up") << 2.0 << 1.0 << 2u << 2.0;
    QTest::newRow("2.1 up") << 2.1 << 1.0 << 2u << 3.0;
    QTest::newRow("1.1 up") << 1.1 << 1.0 << 2u << 2.0;
    QTest::newRow("1.9 down") << 1.9 << 1.0 << 1u << 1.0;
    QTest::newRow("2.5 nearest goes up") << 2.5 << 1.0 << 0u << 3.0;
    QTest::newRow("2.4 nearest") << 2.4 << 1.0 << 0u << 2.0;
    QTest::newRow("float noise 100 x 1.15 down") << 100.0 << 1.15 << 1u << 115.0;
    QTest::newRow("float noise 100 x 1.15 up") << 100.0 << 1.15 << 2u << 115.0;
    QTest::newRow("unknown type is nearest") << 2.4 << 1.0 << 3u << 2.0;
    QTest::newRow("above 2^31 up") << 1500000.3 << 2000.0 << 2u << 3000000600.0;
    QTest::newRow("above 2^31 down") << 2147483647.7 << 1.0 << 1u << 2147483647.0;
    QTest::newRow("millions with coefficient") << 1234567.0 << 1.5 << 0u << 1851851.0;
    QTest::newRow("nan coefficient") << 10.0 << std::numeric_limits<double>::quiet_NaN() << 0u << 0.0;
}

void TestUtils::roundPrice()
{
    QFETCH(double, price);
    QFETCH(double, coef);
    QFETCH(unsigned, type);
    QFETCH(double, expected);
    QCOMPARE(tvp::RoundPrice(price, coef, type), expected);
}

void TestUtils::moneyToText_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole above float") << 3000000600.0 << QStringLiteral("3000000600");
    QTest::newRow("a milliard, no exponent") << 1e9 << QStringLiteral("1000000000");
    QTest::newRow("zero") << 0.0 << QStringLiteral("0");
    QTest::newRow("negative zero") << -0.001 << QStringLiteral("0");
    QTest::newRow("half a rouble") << 250.5 << QStringLiteral("250.5");
    QTest::newRow("kopecks") << 1234567.89 << QStringLiteral("1234567.89");
    QTest::newRow("trailing zero dropped") << 751.50 << QStringLiteral("751.5");
    QTest::newRow("sum of tenths") << 0.1 + 0.2 << QStringLiteral("0.3");
    QTest::newRow("half a kopeck as written") << 2.675 << QStringLiteral("2.68");
    QTest::newRow("below a kopeck") << 0.004 << QStringLiteral("0");
    QTest::newRow("negative") << -12.5 << QStringLiteral("-12.5");
    QTest::newRow("not a number") << std::nan("") << QStringLiteral("0");
}

void TestUtils::moneyToText()
{
    QFETCH(double, amount);
    QFETCH(QString, text);
    QCOMPARE(tvp::MoneyToText(amount), text);
}

namespace {

// The language of the program's texts, as start-up installs it; the numbers follow it.
void UseLanguage(tvp::Language language)
{
    tvp::InstallProgramTranslation(QCoreApplication::instance(), language);
    for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

// '_' stands for a no-break space.
QString Spaced(QString written)
{
    return written.replace(QLatin1Char('_'), QChar(0x00A0));
}

} // namespace

// Every number a reader meets, as each language writes it: money grouped by thousands with
// kopecks of two digits or none, other numbers and percentages with the language's decimal mark.
void TestUtils::shownNumbers_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    const int ru = int(tvp::Language::Russian);
    const int en = int(tvp::Language::English);
    const auto row = [](const char* name, int language, const char* kind, double value, const QString& text) {
        QTest::newRow(name) << language << QString::fromLatin1(kind) << value << text;
    };
    row("ru money millions", ru, "money", 1912260.0, Spaced(QStringLiteral("1_912_260")));
    row("en money millions", en, "money", 1912260.0, QStringLiteral("1,912,260"));
    row("ru money kopecks both digits", ru, "money", 2450.5, Spaced(QStringLiteral("2_450,50")));
    row("en money kopecks both digits", en, "money", 2450.5, QStringLiteral("2,450.50"));
    row("ru money three digits alone", ru, "money", 700.0, QStringLiteral("700"));
    row("en money three digits alone", en, "money", 700.0, QStringLiteral("700"));
    row("ru money four digits", ru, "money", 4044.05, Spaced(QStringLiteral("4_044,05")));
    row("en money four digits", en, "money", 4044.05, QStringLiteral("4,044.05"));
    row("ru money half a kopeck as written", ru, "money", 2343.545, Spaced(QStringLiteral("2_343,55")));
    row("en money half a kopeck as written", en, "money", 2343.545, QStringLiteral("2,343.55"));
    row("ru money a milliard", ru, "money", 1e9, Spaced(QStringLiteral("1_000_000_000")));
    row("en money a milliard", en, "money", 1e9, QStringLiteral("1,000,000,000"));
    row("ru money zero", ru, "money", 0.0, QStringLiteral("0"));
    row("en money negative zero", en, "money", -0.001, QStringLiteral("0"));
    row("ru money negative", ru, "money", -12345.0, Spaced(QStringLiteral("-12_345")));
    row("en money negative", en, "money", -12345.6, QStringLiteral("-12,345.60"));
    row("ru money not a number", ru, "money", std::nan(""), QStringLiteral("0"));
    row("en money not a number", en, "money", std::nan(""), QStringLiteral("0"));
    row("ru percent", ru, "percent", 12.5, Spaced(QStringLiteral("12,5_%")));
    row("en percent", en, "percent", 12.5, QStringLiteral("12.5%"));
    row("ru percent whole", ru, "percent", 5.0, Spaced(QStringLiteral("5_%")));
    row("en percent whole", en, "percent", 5.0, QStringLiteral("5%"));
    row("ru percent surcharge", ru, "percent", -2.25, Spaced(QStringLiteral("-2,25_%")));
    row("en percent of a float", en, "percent", double(12.7f), QStringLiteral("12.7%"));
    row("ru number", ru, "number", 2.5, QStringLiteral("2,5"));
    row("en number", en, "number", 2.5, QStringLiteral("2.5"));
    row("ru number six digits", ru, "number", 1.0 / 3.0, QStringLiteral("0,333333"));
    row("en number of a float", en, "number", double(599.9f), QStringLiteral("599.9"));
    row("ru number no exponent", ru, "number", 12345678.0, QStringLiteral("12345678"));
    row("en number tiny, no exponent", en, "number", 0.00005, QStringLiteral("0.00005"));
    row("ru number negative zero", ru, "number", -0.0, QStringLiteral("0"));
    row("ru number not a number", ru, "number", std::nan(""), QStringLiteral("0"));
    row("ru two decimals", ru, "2 decimals", 2.5, QStringLiteral("2,50"));
    row("en two decimals", en, "2 decimals", 2.5, QStringLiteral("2.50"));
    // Counts group their thousands as money does.
    row("ru count of bytes", ru, "count", 524288.0, Spaced(QStringLiteral("524_288")));
    row("en count of bytes", en, "count", 524288.0, QStringLiteral("524,288"));
    row("ru count three digits alone", ru, "count", 512.0, QStringLiteral("512"));
    row("ru count negative", ru, "count", -1234.0, Spaced(QStringLiteral("-1_234")));
    row("en count the most", en, "count", -9223372036854775807.0 - 1.0, QStringLiteral("-9,223,372,036,854,775,808"));
}

void TestUtils::shownNumbers()
{
    QFETCH(int, language);
    QFETCH(QString, kind);
    QFETCH(double, value);
    QFETCH(QString, text);
    UseLanguage(tvp::Language(language));
    QString shown;
    if (kind == QLatin1String("money"))
        shown = tvp::MoneyToShownText(value);
    else if (kind == QLatin1String("percent"))
        shown = tvp::PercentToShownText(value);
    else if (kind == QLatin1String("number"))
        shown = tvp::NumberToShownText(value);
    else if (kind == QLatin1String("count"))
        shown = tvp::CountToShownText(value < -9.2e18 ? std::numeric_limits<qint64>::min() : qint64(value));
    else
        shown = tvp::NumberToShownText(value, 2);
    const QString machine = tvp::MoneyToText(value);
    UseLanguage(tvp::Language::Russian);
    QCOMPARE(shown, text);
    // Exports keep their one machine form whatever the language.
    QCOMPARE(machine, tvp::MoneyToText(value));
}

void TestUtils::parseDecimal()
{
    double value = -1;
    QVERIFY(tvp::ParseDecimal(QStringLiteral("1,25"), &value));
    QCOMPARE(value, 1.25);
    QVERIFY(tvp::ParseDecimal(QStringLiteral("1.5"), &value));
    QCOMPARE(value, 1.5);
    QVERIFY(!tvp::ParseDecimal(QStringLiteral("abc"), &value));
    QCOMPARE(value, 1.5); // untouched

    // Past MaxDecimalLength characters no text is a number, however many digits it has: Qt would
    // read every one of them, seconds for a million. Blanks around a number do not count.
    const QString longest = QStringLiteral("1.") + QString(tvp::MaxDecimalLength - 2, QLatin1Char('5'));
    QVERIFY(tvp::ParseDecimal(longest, &value));
    QVERIFY(std::fabs(value - 1.5555) < 0.001);
    QVERIFY(tvp::ParseDecimal(QString(1000, QLatin1Char(' ')) + QStringLiteral("2,5") + QString(1000, QLatin1Char(' ')), &value));
    QCOMPARE(value, 2.5);
    for (const QString& huge : { longest + QLatin1Char('5'), QString(1000000, QLatin1Char('9')),
             QStringLiteral("0,") + QString(1000000, QLatin1Char('0')) + QLatin1Char('1') }) {
        QVERIFY(!tvp::ParseDecimal(huge, &value));
        QCOMPARE(value, 2.5);
    }
}

void TestUtils::splitPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("dir");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("ext");

    QTest::newRow("two dots") << "C:/a/b/model.tar.gz" << "C:/a/b/" << "model.tar" << "gz";
    QTest::newRow("bare name") << "file" << "" << "file" << "";
    QTest::newRow("root file") << "/x" << "/" << "x" << "";
    QTest::newRow("trailing separator") << "a/b/" << "a/b/" << "" << "";
    QTest::newRow("hidden") << "dir/.hidden" << "dir/" << "" << "hidden";
    QTest::newRow("program") << "/opt/tovel/Tovel" << "/opt/tovel/" << "Tovel" << "";
}

void TestUtils::splitPath()
{
    QFETCH(QString, path);
    QFETCH(QString, dir);
    QFETCH(QString, name);
    QFETCH(QString, ext);
    QString d = QStringLiteral("junk"), n, e = QStringLiteral("junk");
    tvp::SplitPath(d, n, e, path, '/');
    QCOMPARE(d, dir);
    QCOMPARE(n, name);
    QCOMPARE(e, ext);
}

void TestUtils::lengthToText_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<float>("metres");
    QTest::addColumn<QString>("text");
    const int ru = int(tvp::Language::Russian);
    const int en = int(tvp::Language::English);

    QTest::newRow("1.25") << ru << 1.25f << "1 м 25 см";
    QTest::newRow("2") << ru << 2.0f << "2 м";
    QTest::newRow("-1.5") << ru << -1.5f << "-1 м 50 см";
    QTest::newRow("0.3 has a leading blank") << ru << 0.3f << " 30 см";
    QTest::newRow("-0.3") << ru << -0.3f << "- 30 см";
    QTest::newRow("below half a millimetre") << ru << 0.0004f << "0";
    QTest::newRow("-0.0004") << ru << -0.0004f << "0";
    QTest::newRow("zero") << ru << 0.0f << "0";
    QTest::newRow("0.123") << ru << 0.123f << " 12 см 3 мм";
    QTest::newRow("0.45 rounds, not truncates") << ru << 0.45f << " 45 см";
    QTest::newRow("0.01") << ru << 0.01f << " 1 см";
    QTest::newRow("2.1 m") << ru << 2.1f << "2 м 10 см";
    QTest::newRow("0.0005 rounds up") << ru << 0.0005f << " 1 мм";
    // Any float is safe: a module placed absurdly far away is drawn with its rulers.
    QTest::newRow("10^30 m") << ru << 1e30f << "1000000000 м";
    QTest::newRow("-10^30 m") << ru << -1e30f << "-1000000000 м";
    QTest::newRow("largest float") << ru << std::numeric_limits<float>::max() << "1000000000 м";
    QTest::newRow("infinity") << ru << std::numeric_limits<float>::infinity() << "1000000000 м";
    QTest::newRow("-infinity") << ru << -std::numeric_limits<float>::infinity() << "-1000000000 м";
    QTest::newRow("NaN") << ru << std::numeric_limits<float>::quiet_NaN() << "0";
    QTest::newRow("10^6 m") << ru << 1e6f << "1000000 м";
    // The rulers and the tape of the English program.
    QTest::newRow("en 4.665") << en << 4.665f << "4 m 66 cm 5 mm";
    QTest::newRow("en 0.123") << en << 0.123f << " 12 cm 3 mm";
    QTest::newRow("en -1.5") << en << -1.5f << "-1 m 50 cm";
    QTest::newRow("en zero") << en << 0.0f << "0";
    QTest::newRow("en 10^30 m") << en << 1e30f << "1000000000 m";
}

void TestUtils::lengthToText()
{
    QFETCH(int, language);
    QFETCH(float, metres);
    QFETCH(QString, text);
    UseLanguage(tvp::Language(language));
    const QString shown = tvp::LengthToText(metres);
    UseLanguage(tvp::Language::Russian);
    QCOMPARE(shown, text);
}

void TestUtils::byteSizeToText_data()
{
    // In the program's language and true: bytes counted whole with the word's right form, larger
    // sizes to the nearest tenth of a unit of 1024, never cut down.
    QTest::addColumn<int>("language");
    QTest::addColumn<quint64>("bytes");
    QTest::addColumn<QString>("text");
    const int ru = int(tvp::Language::Russian);
    const int en = int(tvp::Language::English);
    const auto row = [](const char* name, int language, quint64 bytes, const char* written) {
        QTest::newRow(name) << language << bytes << Spaced(QString::fromUtf8(written));
    };
    row("ru 0", ru, 0, "0_байт");
    row("ru 1", ru, 1, "1_байт");
    row("ru 2", ru, 2, "2_байта");
    row("ru 5", ru, 5, "5_байт");
    row("ru 11", ru, 11, "11_байт");
    row("ru 12", ru, 12, "12_байт");
    row("ru 21", ru, 21, "21_байт");
    row("ru 23", ru, 23, "23_байта");
    row("ru 114", ru, 114, "114_байт");
    row("ru 1023", ru, 1023, "1023_байта");
    row("ru 1024", ru, 1024, "1,0_КБ");
    row("ru 1500", ru, 1500, "1,5_КБ");
    row("ru 64 KiB", ru, quint64(64) << 10, "64,0_КБ");
    row("ru just under 1 MiB", ru, 1048575, "1,0_МБ");
    row("ru 2,000,000", ru, 2000000, "1,9_МБ");
    row("ru 1,000,000 rounds up", ru, 1000000, "976,6_КБ");
    row("ru 256 MiB", ru, quint64(256) << 20, "256,0_МБ");
    // Past 4 GiB the size is not cut to 32 bits: 5000 MiB once showed as "904M".
    row("ru 5000 MiB", ru, quint64(5000) << 20, "4,9_ГБ");
    row("ru largest", ru, std::numeric_limits<quint64>::max(), "16,0_ЭБ");
    row("en 1", en, 1, "1_byte");
    row("en 23", en, 23, "23_bytes");
    row("en 2,000,000", en, 2000000, "1.9_MB");
    row("en 5000 MiB", en, quint64(5000) << 20, "4.9_GB");
}

void TestUtils::byteSizeToText()
{
    QFETCH(int, language);
    QFETCH(quint64, bytes);
    QFETCH(QString, text);
    UseLanguage(tvp::Language(language));
    const QString shown = tvp::ByteSizeToText(bytes);
    UseLanguage(tvp::Language::Russian);
    QCOMPARE(shown, text);
}

void TestUtils::escapeHtml_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("noBreak");
    QTest::addColumn<QString>("wrapping");
    QTest::newRow("blanks") << "a < b & c" << "a&nbsp;&lt;&nbsp;b&nbsp;&amp;&nbsp;c" << "a &lt; b &amp; c";
    QTest::newRow("line feed") << "x\ny" << "x<br>y" << "x\ny";
    QTest::newRow("entity escaped again") << "&lt;" << "&amp;lt;" << "&amp;lt;";
    QTest::newRow("quotes and tab") << "\"q\"'\t" << "&quot;q&quot;&#39;\t" << "&quot;q&quot;'\t";
    QTest::newRow("nothing to escape") << "Шкаф" << "Шкаф" << "Шкаф";
}

void TestUtils::escapeHtml()
{
    QFETCH(QString, text);
    QFETCH(QString, noBreak);
    QFETCH(QString, wrapping);
    QCOMPARE(tvp::EscapeHtmlNoBreak(text), noBreak);
    QCOMPARE(tvp::EscapeHtmlWrapping(text), wrapping);
    // Without a digit, breakable as the wrapping form.
    QCOMPARE(tvp::EscapeHtmlKeepingNumbers(text), wrapping);
}

// A number never parts from the words beside it; the other blanks still break.
void TestUtils::boundedValue_data()
{
    QTest::addColumn<QString>("text");
    // The characters kept; the whole text when nothing is left out.
    QTest::addColumn<int>("kept");
    const QString address = QStringLiteral("г. Москва,\nул. Садовая, д. 5,\nкв. 17");
    const QString paragraph = QStringLiteral("Позвонить за час до приезда, домофон не работает. ").repeated(8);
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("address on three lines") << address << int(address.size());
    QTest::newRow("notes of a few paragraphs") << (paragraph + QLatin1Char('\n')).repeated(5) << int((paragraph.size() + 1) * 5);
    QTest::newRow("a page of plain text") << QStringLiteral("x").repeated(int(tvp::MaxValueCost)) << int(tvp::MaxValueCost);
    QTest::newRow("plain text past the bound") << QStringLiteral("x").repeated(int(tvp::MaxValueCost) + 1) << int(tvp::MaxValueCost);
    // A line feed or a tab costs a whole line: a hundred of them are the bound.
    QTest::newRow("line feeds") << QStringLiteral("a") + QString(100000, QLatin1Char('\n')) + QStringLiteral("b") << 1;
    QTest::newRow("tabs") << QStringLiteral("a") + QString(100000, QLatin1Char('\t')) + QStringLiteral("b") << 1;
    QTest::newRow("lines of a word each") << QStringLiteral("слово\n").repeated(1000) << 95 * 6 + 5;
    // A line end written CR LF counts once.
    QTest::newRow("lines ended CR LF") << QStringLiteral("слово\r\n").repeated(1000) << 95 * 7 + 5;
    QTest::newRow("line separators") << QStringLiteral("a") + QString(1000, QChar::LineSeparator) << 1;
    // A letter outside the basic plane is never split at the cut.
    QTest::newRow("surrogate pair at the cut")
        << QStringLiteral("x").repeated(int(tvp::MaxValueCost) - 1) + QStringLiteral("\U0001F600y") << int(tvp::MaxValueCost) - 1;
}

// A value whose layout costs more than the bound is cut where it reaches it, and says how many
// characters it left out; ordinary values stay whole.
void TestUtils::boundedValue()
{
    QFETCH(QString, text);
    QFETCH(int, kept);
    const QString bounded = tvp::BoundedValue(text);
    if (kept == text.size()) {
        QCOMPARE(bounded, text);
        return;
    }
    QCOMPARE(bounded, text.left(kept) + tvp::CutNotice(text.size() - kept));
    QVERIFY(bounded.contains(QStringLiteral("[обрезано символов: %1]").arg(text.size() - kept)));
    QCOMPARE(tvp::EscapeValueNoBreak(text), tvp::EscapeHtmlNoBreak(bounded));
}

void TestUtils::boundedLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("printed");
    const QString ls(QChar(QChar::LineSeparator));
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("an order number") << QStringLiteral("ДМ-0042") << QStringLiteral("ДМ-0042");
    QTest::newRow("a long street wraps whole") << QStringLiteral("Ш").repeated(300) << QStringLiteral("Ш").repeated(300);
    QTest::newRow("a line feed at the end") << QStringLiteral("ДМ-0042\n") << QStringLiteral("ДМ-0042");
    QTest::newRow("a line feed first") << QStringLiteral("\nДМ-7777") << QStringLiteral("ДМ-7777");
    QTest::newRow("a tab and a blank first") << QStringLiteral("\t Петров Пётр") << QStringLiteral("Петров Пётр");
    QTest::newRow("CR LF and a separator around") << QStringLiteral("\r\n") + ls + QStringLiteral("ДМ\r\n") + ls
                                                   << QStringLiteral("ДМ");
    QTest::newRow("NUL and a vertical tab first") << QStringLiteral("\0\vДМ") << QStringLiteral("ДМ");
    QTest::newRow("50 line feeds inside") << QStringLiteral("A") + QString(50, QLatin1Char('\n')) + QStringLiteral("B")
                                          << QStringLiteral("A") + QString(50, QLatin1Char(' ')) + QStringLiteral("B");
    QTest::newRow("a second line") << QStringLiteral("ул. Садовая\nд. 5") << QStringLiteral("ул. Садовая д. 5");
    QTest::newRow("CR LF inside") << QStringLiteral("ДМ-0042\r\nдубль") << QStringLiteral("ДМ-0042  дубль");
    QTest::newRow("a tab inside") << QStringLiteral("ДМ\t0042") << QStringLiteral("ДМ 0042");
    QTest::newRow("a line separator inside") << QStringLiteral("ДМ") + ls + QStringLiteral("0042") << QStringLiteral("ДМ 0042");
    QTest::newRow("only breaks and tabs") << QStringLiteral("\n\t\r\n ") << QString();
    const QString longLine = QStringLiteral("x").repeated(int(tvp::MaxValueCost) + 5);
    QTest::newRow("a line past the bound, after a line feed")
        << QStringLiteral("\n") + longLine << longLine.left(tvp::MaxValueCost) + tvp::CutNotice(5);
    // Inside one line a break costs a letter, not a line: a hundred of them print whole.
    const QString feeds = QStringLiteral("A") + QString(500, QLatin1Char('\n')) + QStringLiteral("B");
    QTest::newRow("500 line feeds inside print as blanks") << feeds << QString(feeds).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

// A value typed on one line prints its text: blanks and breaks at its ends trimmed, those inside
// it blanks; only a value past the bound is cut, saying how much.
void TestUtils::boundedLine()
{
    QFETCH(QString, text);
    QFETCH(QString, printed);
    QCOMPARE(tvp::BoundedLine(text), printed);
    // Printed once, a value prints again as it is: a document that bounds it again adds nothing.
    QCOMPARE(tvp::BoundedValue(printed), printed);
    QCOMPARE(tvp::BoundedLine(printed), printed);
}

void TestUtils::escapeHtmlKeepingNumbers()
{
    QCOMPARE(tvp::EscapeHtmlKeepingNumbers(QStringLiteral("Комод 1000 мм, ящиков: 3 <a> b")),
        QStringLiteral("Комод_1000_мм, ящиков:_3_&lt;a&gt; b").replace(QLatin1Char('_'), QChar(0x00A0)));
}

void TestUtils::toIdentifier()
{
    QCOMPARE(tvp::ToIdentifier(QStringLiteral("Дуб 2-й")), QStringLiteral("Дуб_2_й"));
    QCOMPARE(tvp::ToIdentifier(QString()), QString());
}

void TestUtils::windows1251()
{
    QVERIFY(QStringDecoder("windows-1251").isValid()); // the codec is there
    QCOMPARE(tvp::FromWindows1251(QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2")), QStringLiteral("Привет"));
    // Latin-1 characters stand for the stored bytes, as the value tree reads catalogue strings.
    QCOMPARE(tvp::FromWindows1251(QString::fromLatin1("\xC0\xFF\xA8\xB8 ok")), QStringLiteral("АяЁё ok"));
    QCOMPARE(tvp::FromWindows1251(QStringLiteral("a\u0416b")), QStringLiteral("a?b"));
    QCOMPARE(tvp::ToWindows1251(QStringLiteral("Ая Ёё №")), QByteArray("\xC0\xFF \xA8\xB8 \xB9"));
    QCOMPARE(tvp::ToWindows1251(QStringLiteral("₽ 5")), QByteArray("? 5"));
}

void TestUtils::catalogueText()
{
    // No translation loaded: the decoded text itself.
    QCOMPARE(tvp::CatalogueText(QString::fromLatin1("\xD8\xEA\xE0\xF4")), QStringLiteral("Шкаф"));
    QCOMPARE(tvp::CatalogueText(QString()), QString());
}

namespace {

// Marks each text with its context and a generation the test turns, and counts its calls.
class CountingTranslator : public QTranslator
{
public:
    QString translate(const char* context, const char* sourceText, const char* = nullptr, int = -1) const override
    {
        ++calls;
        return QStringLiteral("%1/%2:%3").arg(QLatin1String(context)).arg(generation).arg(QString::fromUtf8(sourceText));
    }
    bool isEmpty() const override { return false; }

    mutable int calls = 0;
    int generation = 1;
};

} // namespace

void TestUtils::catalogueTextMemo()
{
    CountingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    // The application asks for its layout direction on installation.
    const int before = translator.calls;
    const QString stored = QString::fromLatin1("\xD8\xEA\xE0\xF4");
    {
        const tvp::CatalogueTextMemo memo;
        QCOMPARE(tvp::CatalogueText(stored), QStringLiteral("Catalogue/1:Шкаф"));
        {
            const tvp::CatalogueTextMemo inner;
            QCOMPARE(tvp::CatalogueText(stored), QStringLiteral("Catalogue/1:Шкаф"));
        }
        // Each context keeps its own texts, and the inner memo's end kept the outer one's.
        QCOMPARE(tvp::CatalogueText(stored, "Other"), QStringLiteral("Other/1:Шкаф"));
        QCOMPARE(tvp::CatalogueText(stored), QStringLiteral("Catalogue/1:Шкаф"));
        QCOMPARE(tvp::CatalogueText(stored, "Other"), QStringLiteral("Other/1:Шкаф"));
        QCOMPARE(translator.calls - before, 2);
    }
    // Without a memo every call asks the translators again and sees what they give now.
    translator.generation = 2;
    QCOMPARE(tvp::CatalogueText(stored), QStringLiteral("Catalogue/2:Шкаф"));
    QCOMPARE(translator.calls - before, 3);
    QCoreApplication::removeTranslator(&translator);
}

void TestUtils::readLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("utf-8, last line ended") << QByteArray("Москва\nТверь\n") << QStringList{"Москва", "Тверь"};
    QTest::newRow("crlf") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
    QTest::newRow("bom") << QByteArray("\xEF\xBB\xBFx\ny") << QStringList{"x", "y"};
    QTest::newRow("windows-1251") << QByteArray("\xCC\xEE\xF1\xEA\xE2\xE0\r\n\xD2\xE2\xE5\xF0\xFC\r\n")
                                  << QStringList{"Москва", "Тверь"};
    QTest::newRow("empty lines inside") << QByteArray("a\n\nb") << QStringList{"a", "", "b"};
}

void TestUtils::readLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("t.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    QCOMPARE(tvp::ReadLines(file.fileName()), lines);
    QVERIFY(tvp::ReadLines(dir.filePath(QStringLiteral("missing.txt"))).isEmpty());
}

void TestUtils::programFolder()
{
    SetProgramFolderFromExecutable(QStringLiteral("/opt/tovel/bin/Tovel"));
    QCOMPARE(GetProgramFolder(), QStringLiteral("/opt/tovel/bin/"));
    g_programFolder.clear();
}

void TestUtils::toGLMatrix()
{
    const float src[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    float dst[16];
    tvp::ToGLMatrix(dst, src);
    const float expected[16] = {1, 5, 9, 0, 2, 6, 10, 0, 3, 7, 11, 0, 4, 8, 12, 1};
    for (int i = 0; i < 16; ++i)
        QCOMPARE(dst[i], expected[i]);

    const float src3[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    tvp::ToGLMatrix3(dst, src3);
    const float expected3[16] = {1, 4, 7, 0, 2, 5, 8, 0, 3, 6, 9, 0, 0, 0, 0, 1};
    for (int i = 0; i < 16; ++i)
        QCOMPARE(dst[i], expected3[i]);
}

void TestUtils::widgetGeometry()
{
    const QRect area = tvp::AvailableScreenArea(nullptr);
    QWidget widget;
    tvp::LoadWidgetGeometry(QStringLiteral("TestDialog"), &widget);
    // Nothing stored: most of the screen, inside it.
    QVERIFY(widget.isVisible());
    QVERIFY2(widget.width() >= area.width() * 3 / 4 && widget.height() >= area.height() * 3 / 4,
             qPrintable(QStringLiteral("%1 x %2").arg(widget.width()).arg(widget.height())));
    QVERIFY(area.contains(QRect(widget.pos(), widget.size())));

    widget.move(110, 120);
    widget.resize(500, 300);
    // Saving and restoring again and again must not move the window.
    for (int i = 0; i < 3; ++i) {
        tvp::SaveWidgetGeometry(QStringLiteral("TestDialog"), &widget);
        QWidget again;
        tvp::LoadWidgetGeometry(QStringLiteral("TestDialog"), &again);
        QCOMPARE(again.pos(), QPoint(110, 120));
        QCOMPARE(again.size(), QSize(500, 300));
    }
    QSettings settings;
    QCOMPARE(settings.value(QStringLiteral("TestDialog/maximized")).toBool(), false);

    // Stored for a larger screen, or on one that is gone: back onto this one, within it.
    const QList<QPair<QPoint, QSize>> away{
        { QPoint(5000, 4000), QSize(500, 300) },
        { QPoint(-3000, 10), QSize(400, 300) },
        { QPoint(0, 0), QSize(4000, 3000) },
    };
    for (const auto& [pos, size] : away) {
        settings.setValue(QStringLiteral("Away/pos"), pos);
        settings.setValue(QStringLiteral("Away/size"), size);
        QWidget moved;
        tvp::LoadWidgetGeometry(QStringLiteral("Away"), &moved);
        const QRect frame(moved.pos(), moved.size().grownBy(tvp::FrameMargins(&moved)));
        QVERIFY2(area.contains(frame), qPrintable(QStringLiteral("%1,%2 %3 x %4").arg(frame.x()).arg(frame.y())
                                                       .arg(frame.width()).arg(frame.height())));
    }

    // A damaged size or position takes its default, as the main window's does.
    settings.setValue(QStringLiteral("Damaged/size"), QStringLiteral("large"));
    settings.setValue(QStringLiteral("Damaged/pos"), QStringLiteral("left"));
    QWidget damaged;
    tvp::LoadWidgetGeometry(QStringLiteral("Damaged"), &damaged);
    QCOMPARE(damaged.size(), QSize(400, 400));
    QCOMPARE(damaged.pos(), QPoint(200, 200));

    settings.setValue(QStringLiteral("Maxed/maximized"), true);
    QWidget maxed;
    tvp::LoadWidgetGeometry(QStringLiteral("Maxed"), &maxed);
    QVERIFY(maxed.isMaximized());
}

void TestUtils::documentDates_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("text");
    const int ru = int(tvp::Language::Russian);
    const int en = int(tvp::Language::English);
    // As the order form stores it, with seconds.
    QTest::newRow("ru") << ru << QStringLiteral("01.02.2026 12:30:45") << QStringLiteral("01.02.2026 12:30");
    QTest::newRow("ru morning") << ru << QStringLiteral("09.12.2025 07:05:00") << QStringLiteral("09.12.2025 07:05");
    // The month by name: 1 February is not 2 January to any reader.
    QTest::newRow("en") << en << QStringLiteral("01.02.2026 12:30:45") << QStringLiteral("1 Feb 2026 12:30 PM");
    QTest::newRow("en evening") << en << QStringLiteral("31.12.2025 23:05:00") << QStringLiteral("31 Dec 2025 11:05 PM");
    QTest::newRow("not a date") << en << QStringLiteral("к пятнице") << QStringLiteral("к пятнице");
}

void TestUtils::documentDates()
{
    QFETCH(int, language);
    QFETCH(QString, stored);
    QFETCH(QString, text);
    UseLanguage(tvp::Language(language));
    const QString shown = tvp::OrderDateText(stored);
    // With no date held, the documents write now's, never a blank.
    const QString none = tvp::OrderDateText(QString());
    const QString today = tvp::DocumentDate(QDate::currentDate());
    UseLanguage(tvp::Language::Russian);
    QCOMPARE(shown, text);
    QVERIFY2(none.startsWith(today), qPrintable(none));
}

// A ligature is one glyph for two letters, which a PDF stores as one character: "fi" of
// "Specification" would not be found by a search.
void TestUtils::documentFontKeepsLetters()
{
    for (const QString& text : { QStringLiteral("Specification"), QStringLiteral("floor"), QStringLiteral("office") }) {
        QTextLayout layout(text, tvp::DocumentFont());
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        qsizetype glyphs = 0;
        for (const QGlyphRun& run : layout.glyphRuns())
            glyphs += run.glyphIndexes().size();
        QCOMPARE(glyphs, text.size());
    }
}

// Long work with a BusyProgress: nothing shows at first; past ShowAfterMs its steps show the
// window over the parent and let timers and paints through. Steps without one, or inside another,
// do nothing of their own; at its end the window and the wait cursor go.
void TestUtils::busyProgress()
{
    QVERIFY(!tvp::BusyProgress::Current());
    tvp::BusyStep();
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    bool ticked = false;
    {
        tvp::BusyProgress busy(&window);
        QCOMPARE(tvp::BusyProgress::Current(), &busy);
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        {
            tvp::BusyProgress inner(&window);
            QCOMPARE(tvp::BusyProgress::Current(), &busy);
            inner.End();
        }
        QCOMPARE(tvp::BusyProgress::Current(), &busy);
        tvp::BusyStep();
        QVERIFY(!busy.Dialog());
        QTimer::singleShot(0, [&ticked]() { ticked = true; });
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < tvp::BusyProgress::ShowAfterMs + 3 * tvp::BusyProgress::StepMs) {
            QThread::msleep(10);
            tvp::BusyStep();
        }
        QVERIFY(busy.Dialog());
        QVERIFY(busy.Dialog()->isVisible());
        QCOMPARE(busy.Dialog()->parentWidget(), &window);
        QCOMPARE(busy.Dialog()->labelText(), QStringLiteral("Составляется документ..."));
        QVERIFY(ticked);
    }
    QVERIFY(!tvp::BusyProgress::Current());
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(!window.findChild<QProgressDialog*>());
}

// What is left for the end of the work happens once, in order, when the outermost one ends (a
// window that waits for the user comes before the destructor); at once when no work is going on.
void TestUtils::busyProgressEnds()
{
    QStringList done;
    tvp::BusyProgress::AtEnd([&done]() { done << QStringLiteral("alone"); });
    QCOMPARE(done, QStringList { "alone" });
    QWidget window;
    {
        tvp::BusyProgress busy(&window);
        tvp::BusyProgress::AtEnd([&done]() { done << QStringLiteral("first"); });
        {
            tvp::BusyProgress inner(&window);
            tvp::BusyProgress::AtEnd([&done]() { done << QStringLiteral("inner"); });
        }
        QCOMPARE(done, QStringList { "alone" });
        tvp::EndBusyProgress();
        QCOMPARE(done, QStringList({ "alone", "first", "inner" }));
        QVERIFY(!QApplication::overrideCursor());
    }
    QCOMPARE(done, QStringList({ "alone", "first", "inner" }));
}

// Work handed over with a BusyProgress runs on another thread while this one's loop turns (a
// timer's tick here is what it waits for) and the progress shows; without one it runs here. Both
// return only when the work is done.
void TestUtils::whileBusy()
{
    Qt::HANDLE ranOn = nullptr;
    tvp::WhileBusy([&ranOn]() { ranOn = QThread::currentThreadId(); });
    QCOMPARE(ranOn, QThread::currentThreadId());

    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    tvp::BusyProgress busy(&window);
    std::atomic<int> ticks { 0 };
    QTimer tick;
    tick.setInterval(0);
    connect(&tick, &QTimer::timeout, [&ticks]() { ++ticks; });
    tick.start();
    bool done = false;
    ranOn = nullptr;
    tvp::WhileBusy([&]() {
        // Until the window's thread has turned its loop past the time the progress shows.
        QElapsedTimer clock;
        clock.start();
        const int before = ticks;
        while ((ticks == before || clock.elapsed() < tvp::BusyProgress::ShowAfterMs + 2 * tvp::BusyProgress::StepMs)
            && clock.elapsed() < 60000)
            QThread::msleep(5);
        ranOn = QThread::currentThreadId();
        done = true;
    });
    QVERIFY(done);
    QVERIFY(ranOn != QThread::currentThreadId());
    QVERIFY(ticks > 0);
    QVERIFY(busy.Dialog() && busy.Dialog()->isVisible());
}

QTEST_MAIN(TestUtils)
#include "test_utils.moc"
