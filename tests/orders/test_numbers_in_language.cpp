#include "dialog_helpers.h"
#include "document_language.h"
#include "filled_order_form.h"
#include "order_form_fixture.h"

#include "dealer_info_dialog.h"
#include "delivery_and_assembling_form.h"
#include "line_prices_dialog.h"
#include "module.h"
#include "orders_state.h"
#include "program_translation.h"
#include "valdir.h"

#include <QAbstractSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include <memory>

using namespace order_fixture;

namespace {

// What a window shows as text, by class: every label (without its mark-up), text field, spin box
// and table cell, each named by its object.
QStringList ShownTexts(const QWidget* window)
{
    QStringList texts;
    const auto add = [&texts](const QObject* widget, const QString& text) {
        if (!text.isEmpty())
            texts << widget->objectName() + QStringLiteral(": ") + text;
    };
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        QTextDocument document;
        document.setHtml(label->text());
        add(label, Qt::mightBeRichText(label->text()) ? document.toPlainText() : label->text());
    }
    for (const QLineEdit* field : window->findChildren<QLineEdit*>())
        add(field, field->text());
    for (const QAbstractSpinBox* box : window->findChildren<QAbstractSpinBox*>())
        add(box, box->text());
    for (const QTableWidget* table : window->findChildren<QTableWidget*>()) {
        for (int row = 0; row < table->rowCount(); ++row) {
            for (int column = 0; column < table->columnCount(); ++column)
                add(table, orders_test::Cell(table, row, column));
        }
    }
    return texts;
}

// Why a text does not write its numbers as the documents of the language do; "" when it does.
// A date and a time keep their points and colons.
QString Offence(QString text, tvp::Language language)
{
    static const QRegularExpression dateOrTime(QStringLiteral("\\d\\d\\.\\d\\d\\.\\d{4}|\\d\\d:\\d\\d(:\\d\\d)?"));
    static const QRegularExpression point(QStringLiteral("\\d\\.\\d"));
    static const QRegularExpression comma(QStringLiteral("\\d,(\\d{1,2}|\\d{4,})(?!\\d)"));
    static const QRegularExpression russianPercent(QStringLiteral("\\d(?!\\x{00A0}%)\\s*%"));
    static const QRegularExpression englishPercent(QStringLiteral("\\d\\s+%"));
    text.remove(dateOrTime);
    const QString value = text.mid(text.indexOf(QStringLiteral(": ")) + 2);
    if (value.trimmed() == QLatin1String("%"))
        return QStringLiteral("a percent sign apart from its number");
    if (language == tvp::Language::Russian) {
        if (value.contains(point))
            return QStringLiteral("a decimal point");
        if (value.contains(russianPercent))
            return QStringLiteral("a percent sign not after a no-break space");
    } else {
        if (value.contains(comma))
            return QStringLiteral("a decimal comma");
        if (value.contains(englishPercent))
            return QStringLiteral("a space before the percent sign");
    }
    return QString();
}

} // namespace

// The order form and the dealer's data windows in Russian and in English: every number they show
// is written as the documents of that language write it (Russian "2,5", "12,5 %", "1 200,50";
// English "2.5", "12.5%", "1,200.50"), whatever decimal mark the dealer data use.
class TestNumbersInLanguage : public QObject
{
    Q_OBJECT

public:
    static void initMain() { IsolateSettings("TovelNumbersInLanguageTest"); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(MakeProgramFolder(m_dir)); }
    void cleanup()
    {
        ResetOrdersState();
        g_lineNames.clear();
    }
    void everyNumberShown_data();
    void everyNumberShown();

private:
    QTemporaryDir m_dir;
};

void TestNumbersInLanguage::everyNumberShown_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("window");
    for (const char* window : { "order form", "dealer data", "line prices" }) {
        QTest::addRow("ru: %s", window) << int(tvp::Language::Russian) << QString::fromLatin1(window);
        QTest::addRow("en: %s", window) << int(tvp::Language::English) << QString::fromLatin1(window);
    }
}

void TestNumbersInLanguage::everyNumberShown()
{
    QFETCH(int, language);
    QFETCH(QString, window);
    // As start-up installs it: the program's texts and the locale of the spin boxes.
    fixture::UseDocumentLanguage(tvp::Language::Russian);
    tvp::InstallTranslations(QCoreApplication::instance(), tvp::Language(language));
    const auto restore = qScopeGuard([] { fixture::UseDocumentLanguage(tvp::Language::Russian); });
    // Rates, prices, services and line coefficients with either decimal mark.
    const std::unique_ptr<ValDir> project = Project(MixedMarks());
    ValDir* dealer = project->FindDir(QStringLiteral("Dealer"));
    dealer->SetUnicodeString(QStringLiteral("priceCoef"), QStringLiteral("1.125"));
    ValDir* lines = dealer->NewDir(QStringLiteral("line_prices"));
    lines->SetUnicodeString(QStringLiteral("Гостиная"), QStringLiteral("1,15"));
    lines->SetUnicodeString(QStringLiteral("Свет"), QStringLiteral("0.9"));
    g_lineNames = { QStringLiteral("Гостиная"), QStringLiteral("Свет"), QStringLiteral("Столовая") };

    QStringList texts;
    if (window == QLatin1String("order form")) {
        DeliveryAndAssemblingForm form(nullptr, project.get(), 106548.5);
        FillRequired(form);
        ChooseEveryCost(form);
        texts = ShownTexts(&form);
    } else if (window == QLatin1String("dealer data")) {
        DealerInfoDialog dialog(nullptr, dealer, false);
        texts = ShownTexts(&dialog);
    } else {
        LinePricesDialog dialog(nullptr, dealer);
        texts = ShownTexts(&dialog);
    }
    QVERIFY(texts.size() > 3);
    QStringList offences;
    for (const QString& text : std::as_const(texts)) {
        const QString offence = Offence(text, tvp::Language(language));
        if (!offence.isEmpty())
            offences << text + QStringLiteral(" (") + offence + QLatin1Char(')');
    }
    QVERIFY2(offences.isEmpty(), qPrintable(offences.join(QStringLiteral("; "))));
}

QTEST_MAIN(TestNumbersInLanguage)
#include "test_numbers_in_language.moc"
