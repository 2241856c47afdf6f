#include "demo_project_fixture.h"
#include "log_capture.h"

#include "accounting_export.h"
#include "dealer_info.h"
#include "document_template.h"
#include "module_instance.h"
#include "report_data.h"
#include "scene_state.h"
#include "tvp_utils.h"
#include "valdir.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

// The accounting system's DATA.TXT of the demo project, over the demo content's own template.
class TestAccountingExport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void demoProjectByteForByte();
    void services();
    void templateKeys();
    void noTemplate();
    void writeFailureReported();
    void noDealer();

private:
    QString TemplatePath() const
    {
        return m_demo.Folder().Path(QStringLiteral("templates/1CExport.template.txt"));
    }

    fixture::DemoProject m_demo;
    std::unique_ptr<ValDir> m_project;
    QTemporaryDir m_out;
};

namespace {

// The demo project: coefficient 1.125 rounded up, the living room's line 1.15, light 0.9, and
// 5 % off each row to nearest.
const char16_t DemoExport[] = u"[ORDER]\r\n"
                              u"ON=ДМ-0042\r\n"
                              u"DATE=01.02.2026 12:30:00\r\n"
                              u"CUSTOMER_NAME=Иванов Иван Иванович\r\n"
                              u"DEALER_NAME=Салон мебели (демо)\r\n"
                              u"DESIGNER=Петрова Анна\r\n"
                              u"CUSTOMER_EMAIL=ivanov@example.org\r\n"
                              u"CUSTOMER_MOBILE=+7 900 000-00-00\r\n"
                              u"CUSTOMER_HOME=\r\n"
                              u"CUSTOMER_WORK=+7 495 000-00-00\r\n"
                              u"DELIVERY_TYPE=1\r\n"
                              u"CITY=Москва\r\n"
                              u"STREET=ул. Садовая\r\n"
                              u"HOUSE=5\r\n"
                              u"ENTRANCE_NUMBER=2\r\n"
                              u"APARTMENT=17\r\n"
                              u"ENTRANCE_CIPHER=\r\n"
                              u"FLOOR_NUMBER=5\r\n"
                              u"METRO=Примерная\r\n"
                              u"C_SECTOR=0\r\n"
                              u"DELIVERY_FROM_CAR_TO_ENTRANCE_TYPE=0\r\n"
                              u"SUBURB_KILOMETERS=0\r\n"
                              u"RISE_TYPE=1\r\n"
                              u"LIFT_TYPE=2\r\n"
                              u"BIG_BOXES_NUMBER=0\r\n"
                              u"ASM_TYPE=1\r\n"
                              u"CEILING_HEIGHT=270\r\n"
                              u"[SERVICES]\r\n"
                              u"3\r\n"
                              u"Название\tЦена\tКоличество\tСтоимость\r\n"
                              u"Навеска полок\t350\t2\t700\r\n"
                              u"Подключение светильника\t500\t0\t0\r\n"
                              u"Установка на ножки\t251\t1\t251\r\n"
                              u"[ITEMS]\r\n"
                              u"11\r\n"
                              u"Шифр\tМатериал\tНазвание\tЦена\tКоличество\tМетка\tСтоимость\r\n"
                              u"C-10\t12\tСтул\t4596\t4\t\t18384\r\n"
                              u"D-01\t12\tДверь левая\t4589\t2\t\t9178\r\n"
                              u"D-03\tW\tДверь навесного шкафа\t2699\t1\t\t2699\r\n"
                              u"F-01\t12\tФасад ящика\t1639\t1\t\t1639\r\n"
                              u"L-01\t\tСветильник точечный\t1625\t1\t\t1625\r\n"
                              u"L-05\t\tТоршер\t5985\t1\t\t5985\r\n"
                              u"P-01\t12\tЦоколь\t765\t1\t\t765\r\n"
                              u"PS-01\t12\tСтойка\t492\t2\t\t984\r\n"
                              u"S-01\t12\tПолка\t983\t1\t\t983\r\n"
                              u"S-02\t12\tПолка со штангой\t1748\t1\t\t1748\r\n"
                              u"T-100\t12\tСтол обеденный\t16566\t1\t\t16566\r\n";

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

void TestAccountingExport::initTestCase()
{
    QVERIFY2(m_demo.Open(), qPrintable(m_demo.Error()));
    QVERIFY(m_out.isValid());
}

void TestAccountingExport::cleanupTestCase()
{
    ClearDealerInfo();
    m_demo.Close();
}

void TestAccountingExport::init()
{
    m_project = m_demo.PlaceProject();
    QVERIFY(m_project);
    LoadDealerInfo(m_demo.Folder().Path(QStringLiteral("dealer.info")));
    QVERIFY(g_linePrices);
    QFile::remove(QDir(m_out.path()).filePath(QStringLiteral("DATA.TXT")));
}

void TestAccountingExport::cleanup()
{
    ResetSceneState();
    ClearDealerInfo();
}

void TestAccountingExport::demoProjectByteForByte()
{
    const std::shared_ptr<ReportData> report = ModuleInstance::CollectReportData();
    QImage view(400, 300, QImage::Format_RGB32);
    view.fill(Qt::darkCyan);
    QString error;
    QVERIFY2(AccountingExport::Export(*report, m_project.get(), view, m_out.path(), TemplatePath(), &error), qPrintable(error));
    const QByteArray bytes = ReadAll(QDir(m_out.path()).filePath(QStringLiteral("DATA.TXT")));
    // Windows-1251 on disk, as the accounting system reads it.
    QCOMPARE(bytes, tvp::ToWindows1251(QString::fromUtf16(DemoExport)));
    QVERIFY(bytes.contains("\xC8\xE2\xE0\xED\xEE\xE2")); // "Иванов"
    QCOMPARE(QImage(QDir(m_out.path()).filePath(QStringLiteral("IMAGE.PNG"))).size(), QSize(800, 600));
    QCOMPARE(QImage(QDir(m_out.path()).filePath(QStringLiteral("IMAGE_small.PNG"))).size(), QSize(160, 120));
    // The same rows as the price dump's.
    QVERIFY(QString::fromUtf16(DemoExport).contains(report->Get1CReportTable()));
}

void TestAccountingExport::services()
{
    ValDir* chosen = m_project->NewDir(QStringLiteral("services"));
    chosen->SetInt(QStringLiteral("A"), 2);
    chosen->SetInt(QStringLiteral("B"), 0);
    chosen->SetInt(QStringLiteral("C"), 2);
    chosen->SetInt(QStringLiteral("D"), 3);
    chosen->SetInt(QStringLiteral("E"), 1);
    ValDir* prices = m_project->FindDir(QStringLiteral("Dealer"))->NewDir(QStringLiteral("services"));
    prices->SetUnicodeString(QStringLiteral("A"), QStringLiteral("150"));
    prices->SetUnicodeString(QStringLiteral("B"), QStringLiteral("90"));
    prices->SetUnicodeString(QStringLiteral("C"), QStringLiteral("12,4"));
    prices->SetUnicodeString(QStringLiteral("D"), QStringLiteral("дорого"));
    QCOMPARE(AccountingExport::ServicesTable(m_project.get()),
        QStringLiteral("5\r\nНазвание\tЦена\tКоличество\tСтоимость\r\nA\t150\t2\t300\r\nB\t90\t0\t0\r\n"
                       "C\t12\t2\t25\r\nD\t0\t3\t0\r\nE\t0\t1\t0"));
    delete m_project->FindDir(QStringLiteral("services"));
    QCOMPARE(AccountingExport::ServicesTable(m_project.get()), QStringLiteral("0\r\nНазвание\tЦена\tКоличество\tСтоимость"));
}

void TestAccountingExport::templateKeys()
{
    const std::shared_ptr<ReportData> report = ModuleInstance::CollectReportData();
    // Only the row table: exactly the table, priced with the project's settings.
    const QString table = AccountingExport::Make1CExportText(*report, m_project.get(), QStringLiteral("#REPORT_TABLE"));
    QCOMPARE(table, report->Get1CReportTable());
    QCOMPARE(report->m_discount, 5.0);
    const QString keys = QStringLiteral("#CUSTOMER_NAME|#FLOOR_NUMBER|#CEILING_HEIGHT|#UNKNOWN");
    m_project->SetFloat(QStringLiteral("ceilingHeight"), 2.7f);
    QCOMPARE(AccountingExport::Make1CExportText(*report, m_project.get(), keys),
        QStringLiteral("Иванов Иван Иванович|5|2.7|#UNKNOWN"));
    ValDir empty(nullptr, QStringLiteral("root"));
    empty.NewDir(QStringLiteral("Dealer"));
    QCOMPARE(AccountingExport::Make1CExportText(*report, &empty, keys), QStringLiteral("|0|0|#UNKNOWN"));
}

void TestAccountingExport::noTemplate()
{
    const std::shared_ptr<ReportData> report = ModuleInstance::CollectReportData();
    LogCapture log;
    QString error;
    QVERIFY(!AccountingExport::WriteDataFile(*report, m_project.get(), m_out.path(),
        m_demo.Folder().Path(QStringLiteral("templates/missing.txt")), &error));
    QVERIFY2(error.contains(QStringLiteral("missing.txt")), qPrintable(error));
    QVERIFY(!QFile::exists(QDir(m_out.path()).filePath(QStringLiteral("DATA.TXT"))));
    QCOMPARE(log.warnings.size(), 1);
}

void TestAccountingExport::writeFailureReported()
{
    const std::shared_ptr<ReportData> report = ModuleInstance::CollectReportData();
    // A folder below a plain file cannot exist, whoever runs the test.
    const QString plain = QDir(m_out.path()).filePath(QStringLiteral("plain"));
    QFile file(plain);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QString error;
    QVERIFY(!AccountingExport::WriteDataFile(*report, m_project.get(), plain + QStringLiteral("/below"), TemplatePath(), &error));
    QVERIFY2(error.contains(QStringLiteral("DATA.TXT")), qPrintable(error));
}

void TestAccountingExport::noDealer()
{
    delete m_project->FindDir(QStringLiteral("Dealer"));
    ClearDealerInfo();
    const std::shared_ptr<ReportData> report = ModuleInstance::CollectReportData();
    LogCapture log;
    const QString text = AccountingExport::Make1CExportText(*report, m_project.get(), QStringLiteral("#DEALER_NAME|#ASM_SERVISES_TABLE"));
    QCOMPARE(text, QStringLiteral("|0\r\nНазвание\tЦена\tКоличество\tСтоимость"));
    QCOMPARE(report->m_priceCoef2, 1.0);
    QCOMPARE(report->m_roundType, 0);
    QCOMPARE(log.warnings.size(), 1);
}

QTEST_MAIN(TestAccountingExport)
#include "test_accounting_export.moc"
