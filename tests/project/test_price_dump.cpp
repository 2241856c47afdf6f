#include "ddval_file.h"
#include "dealer_data.h"
#include "dealer_info.h"
#include "demo_project_fixture.h"
#include "price_dump.h"
#include "project_file.h"
#include "settings_keys.h"
#include "tvp_utils.h"
#include "valdir.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QtEndian>
#include <QtTest>

#include <limits>
#include <memory>

// The price dump over a folder of projects made from the demo project, through the one loader the
// program and the tool use: which files count, the lines of each project (the furniture it cannot
// price named and marked, a damaged or unreadable file marked), the dealer data each is priced
// with, the file's bytes, cancelling and a file that cannot be written.
class TestPriceDump : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void findsProjects();
    void projectLines_data();
    void projectLines();
    void dealerData_data();
    void dealerData();
    void wholeFile();
    void cancelStopsShort();
    void unwritableOutput();
    void nothingPricedIsNamed();
    void lineNotSetNamed();
    void generalNotSetNamed();

private:
    // The dump of the folder's projects named, with the program's dealer data in dealerFile (none
    // by default: each project keeps its own copy).
    PriceDump::Result Dump(const QStringList& relative, const QString& dealerFile = QString(),
        const PriceDump::DealerQuestion& ask = {});
    bool Save(const QString& relative, const ValDir* tree);
    QString Path(const QString& relative) const { return QDir(m_root).filePath(relative); }

    fixture::DemoProject m_demo;
    QTemporaryDir m_dir;
    QString m_root;
    // The marked lines the project with unknown elements must have, in order.
    QStringList m_elementMarks;
};

namespace {

// The lines of a result that carry a mark in the cost column (anything but a number).
QStringList Marked(const QStringList& lines)
{
    QStringList marked;
    for (const QString& line : lines.mid(1)) {
        bool number = false;
        line.section(QLatin1Char(';'), -1).toDouble(&number);
        if (!number)
            marked << line;
    }
    return marked;
}

// The total of a project's lines, and whether its priced rows add up to it.
double Total(const QStringList& lines, bool* adds)
{
    const double total = lines.value(1).section(QLatin1Char(';'), -1).toDouble();
    double sum = 0;
    for (const QString& line : lines.mid(2)) {
        bool number = false;
        const double cost = line.section(QLatin1Char(';'), -1).toDouble(&number);
        if (number)
            sum += cost;
    }
    *adds = tvp::MoneyToText(sum) == tvp::MoneyToText(total);
    return total;
}

} // namespace

void TestPriceDump::initTestCase()
{
    QVERIFY2(m_demo.Open(), qPrintable(m_demo.Error()));
    QVERIFY(m_dir.isValid());
    m_root = m_dir.filePath(QStringLiteral("projects"));
    QVERIFY(QDir().mkpath(m_root + QStringLiteral("/sub")));

    std::unique_ptr<ValDir> plain(m_demo.LoadProject());
    if (ValDir* dealer = plain->FindDir(QStringLiteral("Dealer")))
        delete dealer;
    DealerData::WritePriceCoef(DealerData::NewEmptyRecord(plain.get()), 1.0);
    QVERIFY(Save(QStringLiteral("sub/kitchen.tvp"), plain.get()));
    QVERIFY(Save(QStringLiteral("a.b.tvp"), plain.get()));
    QVERIFY(Save(QStringLiteral("X.TVP"), plain.get()));
    QVERIFY(QFile::link(m_root + QStringLiteral("/sub/kitchen.tvp"), m_root + QStringLiteral("/link.tvp")));
    QVERIFY(QFile::link(m_root + QStringLiteral("/sub"), m_root + QStringLiteral("/linked")));

    // A total over a million, and a name that holds the separator.
    std::unique_ptr<ValDir> big(plain->Clone());
    DealerData::WritePriceCoef(big->FindDir(QStringLiteral("Dealer")), 100000.0);
    QVERIFY(Save(QStringLiteral("big;one.tvp"), big.get()));

    // Two modules the catalogue lacks, one of them with a separator in its path.
    std::unique_ptr<ValDir> missing(plain->Clone());
    ValDir* first = missing->FindDir(QStringLiteral("Instances"))->GetFirstChildDir();
    QVERIFY(first && first->GetNextSiblingDir());
    first->SetUnicodeString(QStringLiteral("module"), QStringLiteral("Нет/такого;модуля"));
    first->GetNextSiblingDir()->SetUnicodeString(QStringLiteral("module"), QStringLiteral("Нет/другого"));
    QVERIFY(Save(QStringLiteral("missing.tvp"), missing.get()));

    // Four elements the catalogue lacks in the slots of the placed modules, and one in a slot the
    // module does not have.
    std::unique_ptr<ValDir> elements(plain->Clone());
    int replaced = 0;
    ValDir* holder = nullptr;
    for (ValDir* entry = elements->FindDir(QStringLiteral("Instances"))->GetFirstChildDir(); entry && replaced < 4;
         entry = entry->GetNextSiblingDir()) {
        ValDir* slotValues = entry->FindDir(QStringLiteral("Config"))->FindDir(QStringLiteral("Slots"));
        const QString module = entry->GetUnicodeString(QStringLiteral("module"), QString());
        for (auto it = slotValues->GetValues().cbegin(); it != slotValues->GetValues().cend() && replaced < 4; ++it) {
            if (it.value().GetUnicodeString().isEmpty())
                continue;
            const QString name = QStringLiteral("Нет элемента %1").arg(++replaced);
            m_elementMarks << QStringLiteral("elements.tvp;%1 (модуль %2, место %3);;;;НЕ НАЙДЕН").arg(name, module, it.key());
            holder = entry;
            slotValues->SetUnicodeString(it.key(), name);
            // The values' map changed under the loop: start again from the next one.
            it = slotValues->GetValues().constFind(it.key());
        }
    }
    QCOMPARE(replaced, 4);
    holder->FindDir(QStringLiteral("Config"))
        ->FindDir(QStringLiteral("Slots"))
        ->SetUnicodeString(QStringLiteral("нет_такого_места"), QStringLiteral("Door"));
    m_elementMarks << QStringLiteral("elements.tvp;Door (модуль %1, место нет_такого_места);;;;НЕ УСТАНОВЛЕН")
                          .arg(holder->GetUnicodeString(QStringLiteral("module"), QString()));
    QVERIFY(Save(QStringLiteral("elements.tvp"), elements.get()));

    // A chair in a colour the catalogue prices no chair in.
    std::unique_ptr<ValDir> unpriced(plain->Clone());
    for (ValDir* entry = unpriced->FindDir(QStringLiteral("Instances"))->GetFirstChildDir(); entry;
         entry = entry->GetNextSiblingDir()) {
        if (entry->GetUnicodeString(QStringLiteral("module"), QString()) == QLatin1String("Chairs/Chair.module")) {
            entry->FindDir(QStringLiteral("Config"))
                ->FindDir(QStringLiteral("MatGroups"))
                ->SetUnicodeString(QStringLiteral("Seat"), QStringLiteral("Oak"));
            break;
        }
    }
    QVERIFY(Save(QStringLiteral("unpriced.tvp"), unpriced.get()));

    // Whole, but its checksum differs from its header's.
    QFile plainFile(Path(QStringLiteral("sub/kitchen.tvp")));
    QVERIFY(plainFile.open(QIODevice::ReadOnly));
    QByteArray bytes = plainFile.readAll();
    const DDValFile::Header header = DDValFile::ParseHeader(bytes.left(DDValFile::HeaderSize));
    bytes.replace(0, DDValFile::HeaderSize,
                  DDValFile::MakeHeader(header.subtype, header.dataSize, quint16(header.dataCrc16 + 1)));
    QFile damaged(Path(QStringLiteral("damaged.tvp")));
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    damaged.write(bytes);
    damaged.close();

    QFile broken(Path(QStringLiteral("broken.tvp")));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("not a project at all");
}

void TestPriceDump::cleanupTestCase()
{
    QSettings().remove(QLatin1String(tvp::keys::AskAboutDealerData));
    m_demo.Close();
}

bool TestPriceDump::Save(const QString& relative, const ValDir* tree)
{
    return DDValFile::Save(Path(relative), QStringLiteral("scene"), tree);
}

PriceDump::Result TestPriceDump::Dump(const QStringList& relative, const QString& dealerFile,
                                      const PriceDump::DealerQuestion& ask)
{
    QStringList paths;
    for (const QString& name : relative)
        paths << Path(name);
    return PriceDump::Run(paths, dealerFile.isEmpty() ? m_dir.filePath(QStringLiteral("none.info")) : dealerFile, ask,
                          {});
}

void TestPriceDump::findsProjects()
{
    // Files only, no links, complete suffix exactly "tvp", subfolders walked, names in order.
    QCOMPARE(PriceDump::FindProjects(m_root),
             (QStringList{Path(QStringLiteral("big;one.tvp")), Path(QStringLiteral("broken.tvp")),
                          Path(QStringLiteral("damaged.tvp")), Path(QStringLiteral("elements.tvp")),
                          Path(QStringLiteral("missing.tvp")), Path(QStringLiteral("sub/kitchen.tvp")),
                          Path(QStringLiteral("unpriced.tvp"))}));
    QVERIFY(PriceDump::FindProjects(m_dir.filePath(QStringLiteral("none"))).isEmpty());
}

void TestPriceDump::projectLines_data()
{
    QTest::addColumn<QString>("file");
    // The lines with a mark instead of a cost, after the total; "*" for those the case finds itself.
    QTest::addColumn<QStringList>("marked");
    QTest::addColumn<bool>("priced");
    // Its priced rows are the plain project's.
    QTest::addColumn<bool>("plainRows");

    QTest::newRow("plain") << "sub/kitchen.tvp" << QStringList() << true << true;
    QTest::newRow("modules the catalogue lacks")
        << "missing.tvp"
        << QStringList{QStringLiteral("missing.tvp;Нет/другого;;;;НЕ НАЙДЕН"),
                       QStringLiteral("missing.tvp;\"Нет/такого;модуля\";;;;НЕ НАЙДЕН")}
        << true << false;
    QTest::newRow("elements the catalogue lacks") << "elements.tvp" << QStringList{QStringLiteral("*")} << true << false;
    QTest::newRow("a piece in a state the catalogue has no price for")
        << "unpriced.tvp" << QStringList{QStringLiteral("unpriced.tvp;Chairs/Chair.module;;;;НЕТ ЦЕНЫ")} << true << false;
    QTest::newRow("checksum differs") << "damaged.tvp" << QStringList{QStringLiteral("*")} << true << true;
    QTest::newRow("not a project") << "broken.tvp" << QStringList{QStringLiteral("*")} << false << false;
}

void TestPriceDump::projectLines()
{
    QFETCH(QString, file);
    QFETCH(QStringList, marked);
    QFETCH(bool, priced);
    QFETCH(bool, plainRows);

    const PriceDump::Result plain = Dump({QStringLiteral("sub/kitchen.tvp")});
    const PriceDump::Result result = Dump({file});
    QVERIFY(!result.cancelled);
    QCOMPARE(result.lines.first(), PriceDump::HeaderLine());
    const QString name = PriceDump::CsvField(QFileInfo(file).fileName());
    for (const QString& line : result.lines.mid(1))
        QVERIFY2(line.startsWith(name + QLatin1Char(';')), qPrintable(line));
    QCOMPARE(result.priced, priced ? 1 : 0);
    QCOMPARE(result.unread.size(), priced ? 0 : 1);

    if (marked == QStringList{QStringLiteral("*")}) {
        marked.clear();
        if (file == QLatin1String("elements.tvp")) {
            // Each element by name, where it hangs; besides them only the modules whose state the
            // catalogue no longer prices without them.
            const QStringList all = Marked(result.lines);
            for (const QString& line : std::as_const(m_elementMarks))
                QVERIFY2(all.contains(line), qPrintable(line + QLatin1Char('\n') + all.join(QLatin1Char('\n'))));
            for (const QString& line : all)
                QVERIFY2(m_elementMarks.contains(line) || line.endsWith(QStringLiteral(";;;;НЕТ ЦЕНЫ")), qPrintable(line));
            marked = all;
        } else if (file == QLatin1String("damaged.tvp")) {
            QCOMPARE(result.damaged.size(), 1);
            QCOMPARE(result.damaged.first().path, Path(file));
            QVERIFY(!result.damaged.first().reason.isEmpty());
            marked << QStringLiteral("damaged.tvp;;%1;;;ПОВРЕЖДЁН").arg(PriceDump::CsvField(result.damaged.first().reason));
            // Right after its total.
            QCOMPARE(result.lines.at(2), marked.first());
        } else {
            QCOMPARE(result.unread.first().path, Path(file));
            marked << QStringLiteral("broken.tvp;;%1;;;НЕ ПРОЧИТАН").arg(PriceDump::CsvField(result.unread.first().reason));
            // Its one line: no total of 0 that would read as an empty order.
            QCOMPARE(result.lines.size(), 2);
        }
    }
    QCOMPARE(Marked(result.lines), marked);
    if (!priced)
        return;

    bool adds = false;
    const double total = Total(result.lines, &adds);
    QVERIFY(adds);
    bool plainAdds = false;
    const double plainTotal = Total(plain.lines, &plainAdds);
    QStringList rows;
    for (const QString& line : result.lines.mid(2)) {
        if (!marked.contains(line))
            rows << line.section(QLatin1Char(';'), 1);
    }
    QStringList ownRows;
    for (const QString& line : plain.lines.mid(2))
        ownRows << line.section(QLatin1Char(';'), 1);
    if (plainRows) {
        QCOMPARE(rows, ownRows);
        QCOMPARE(total, plainTotal);
    } else {
        // Less than the whole project, and every piece left out is named above.
        QVERIFY(total < plainTotal);
    }
}

void TestPriceDump::dealerData_data()
{
    QTest::addColumn<bool>("askSetting");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<int>("questions");
    QTest::addColumn<bool>("ownCopy");

    // As opening the project: the differing copy gives way to the program's dealer data, asking
    // first only when the settings say to.
    QTest::newRow("not asked") << false << false << 0 << false;
    QTest::newRow("asked, replaced") << true << true << 1 << false;
    QTest::newRow("asked, kept") << true << false << 1 << true;
}

void TestPriceDump::dealerData()
{
    QFETCH(bool, askSetting);
    QFETCH(bool, answer);
    QFETCH(int, questions);
    QFETCH(bool, ownCopy);

    // The program's dealer data: the plain project's coefficient.
    const QString dealerFile = m_dir.filePath(QStringLiteral("dealer.info"));
    std::unique_ptr<ValDir> project(DDValFile::Load(Path(QStringLiteral("sub/kitchen.tvp")), QStringLiteral("scene")));
    QVERIFY(project);
    QVERIFY(DDValFile::Save(dealerFile, QString(DealerData::FileSubtype), project->FindDir(QString(DealerData::Dealer))));

    QSettings().setValue(QLatin1String(tvp::keys::AskAboutDealerData), askSetting);
    QStringList asked;
    const PriceDump::Result result = Dump({QStringLiteral("big;one.tvp"), QStringLiteral("sub/kitchen.tvp")}, dealerFile,
                                          [&asked, answer](const QString& path) {
                                              asked << path;
                                              return answer;
                                          });
    QSettings().remove(QLatin1String(tvp::keys::AskAboutDealerData));
    // Only the project whose copy differs is asked about.
    QCOMPARE(asked.size(), questions);
    if (questions)
        QCOMPARE(asked.first(), Path(QStringLiteral("big;one.tvp")));

    const QStringList own = Dump({QStringLiteral("big;one.tvp")}).lines;
    const QStringList plain = Dump({QStringLiteral("sub/kitchen.tvp")}).lines;
    QStringList expected{PriceDump::HeaderLine()};
    for (const QString& line : (ownCopy ? own : plain).mid(1)) {
        QString priced = line;
        if (!ownCopy)
            priced.replace(0, line.indexOf(QLatin1Char(';')), QStringLiteral("\"big;one.tvp\""));
        expected << priced;
    }
    expected << plain.mid(1);
    QCOMPARE(result.lines, expected);
}

void TestPriceDump::wholeFile()
{
    const QStringList projects = PriceDump::FindProjects(m_root);
    QList<int> told;
    const PriceDump::Result result
        = PriceDump::Run(projects, m_dir.filePath(QStringLiteral("none.info")), {}, [&told](int index, const QString&) {
              told << index;
              return true;
          });
    QVERIFY(!result.cancelled);
    QCOMPARE(told, (QList<int>{0, 1, 2, 3, 4, 5, 6}));
    QCOMPARE(result.priced, 6);
    QCOMPARE(result.unread.size(), 1);
    QCOMPARE(result.damaged.size(), 1);

    // Each project's lines as a dump of it alone gives them, in the order of the walk.
    QStringList expected{PriceDump::HeaderLine()};
    for (const QString& path : projects)
        expected << Dump({QDir(m_root).relativeFilePath(path)}).lines.mid(1);
    QCOMPARE(result.lines, expected);
    QCOMPARE(expected.first(), QStringLiteral("Проект;Шифр;Название;Цена со скидкой;Количество;Стоимость со скидкой"));
    // The total over a million is written whole.
    const QString bigTotal = expected.at(1).section(QLatin1Char(';'), -1);
    QVERIFY2(expected.at(1).startsWith(QStringLiteral("\"big;one.tvp\";;;;;")) && bigTotal.toDouble() > 1e6
                 && !bigTotal.contains(QLatin1Char('e')),
             qPrintable(expected.at(1)));

    const QString out = m_dir.filePath(QStringLiteral("prices.csv"));
    QFile old(out);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(10000, 'x'));
    old.close();
    QString error;
    QVERIFY2(PriceDump::Write(out, result.lines, &error), qPrintable(error));
    QFile file(out);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Windows-1251, "\r\n" between lines and none after the last, the old content gone.
    QCOMPARE(bytes, tvp::ToWindows1251(expected.join(QStringLiteral("\r\n"))));
    QVERIFY(bytes.startsWith("\xCF\xF0\xEE\xE5\xEA\xF2;"));
    QVERIFY(!bytes.endsWith('\n'));
    QCOMPARE(bytes.count("\r\n"), qsizetype(expected.size() - 1));
    QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
}

void TestPriceDump::cancelStopsShort()
{
    int asked = 0;
    const PriceDump::Result result = PriceDump::Run(PriceDump::FindProjects(m_root),
                                                    m_dir.filePath(QStringLiteral("none.info")), {},
                                                    [&asked](int index, const QString&) {
                                                        ++asked;
                                                        return index < 1;
                                                    });
    // Told it is short: the caller must not take it for the whole dump.
    QVERIFY(result.cancelled);
    QCOMPARE(asked, 2);
    QCOMPARE(result.priced, 1);
    QVERIFY(result.lines.size() > 2);
    QCOMPARE(result.lines.first(), PriceDump::HeaderLine());
    for (const QString& line : result.lines.mid(1))
        QVERIFY2(line.startsWith(QStringLiteral("\"big;one.tvp\";")), qPrintable(line));
}

// A project of furniture the catalogue wholly lacks is priced at 0: the result names it, as it
// names the unread and damaged files, and not a project that holds no furniture or prices some.
void TestPriceDump::nothingPricedIsNamed()
{
    const QString folder = m_dir.filePath(QStringLiteral("unknown"));
    QVERIFY(QDir().mkpath(folder));
    std::unique_ptr<ValDir> plain(ProjectFile::Load(Path(QStringLiteral("sub/kitchen.tvp"))));
    QVERIFY(plain);
    std::unique_ptr<ValDir> unknown(plain->Clone());
    int renamed = 0;
    for (ValDir* entry = unknown->FindDir(QStringLiteral("Instances"))->GetFirstChildDir(); entry;
         entry = entry->GetNextSiblingDir())
        entry->SetUnicodeString(QStringLiteral("module"), QStringLiteral("Нет/модуля %1").arg(++renamed));
    QVERIFY(renamed > 1);
    std::unique_ptr<ValDir> empty(plain->Clone());
    delete empty->FindDir(QStringLiteral("Instances"));
    new ValDir(empty.get(), QStringLiteral("Instances"));
    const QStringList paths{ folder + QStringLiteral("/unk.tvp"), folder + QStringLiteral("/empty.tvp"),
        Path(QStringLiteral("missing.tvp")), Path(QStringLiteral("sub/kitchen.tvp")) };
    QVERIFY(DDValFile::Save(paths[0], QStringLiteral("scene"), unknown.get()));
    QVERIFY(DDValFile::Save(paths[1], QStringLiteral("scene"), empty.get()));

    const PriceDump::Result result = PriceDump::Run(paths, m_dir.filePath(QStringLiteral("none.info")), {}, {});
    QCOMPARE(result.priced, 4);
    QVERIFY(result.lines.contains(QStringLiteral("unk.tvp;;;;;0")));
    QVERIFY(result.lines.contains(QStringLiteral("empty.tvp;;;;;0")));
    QCOMPARE(result.unpriced.size(), 1);
    QCOMPARE(result.unpriced.first().path, paths[0]);
    QVERIFY2(result.unpriced.first().reason.contains(QString::number(renamed)), qPrintable(result.unpriced.first().reason));
    QVERIFY(result.unread.isEmpty() && result.damaged.isEmpty());
}

// A line whose coefficient in the dealer data is no price: the project's total and the line's
// rows a dash, the line named on a line of its own; the other rows priced.
// A project whose dealer copy holds a general coefficient that is no coefficient: named as a
// line's coefficient is, every row a dash and the total too, never priced as another coefficient.
void TestPriceDump::generalNotSetNamed()
{
    const std::unique_ptr<ValDir> project(ProjectFile::Load(Path(QStringLiteral("sub/kitchen.tvp"))));
    QVERIFY(project);
    QByteArray nan(8, '\0');
    qToLittleEndian<double>(std::numeric_limits<double>::quiet_NaN(), nan.data());
    project->FindDir(QStringLiteral("Dealer"))->SetBinary(QStringLiteral("priceCoef2"), nan);
    QVERIFY(Save(QStringLiteral("general.tvp"), project.get()));
    const PriceDump::Result result = Dump({ QStringLiteral("general.tvp") });
    QVERIFY(result.lines.size() > 3);
    QCOMPARE(result.lines.at(1), QStringLiteral("general.tvp;;;;;—"));
    QCOMPARE(result.lines.at(2), QStringLiteral("general.tvp;;— (в данных дилера не задан ценовой коэффициент);;;НЕТ ЦЕНЫ"));
    for (qsizetype i = 3; i < result.lines.size(); ++i)
        QVERIFY2(result.lines.at(i).endsWith(QStringLiteral(";—")), qPrintable(result.lines.at(i)));
    QVERIFY(!result.lines.join(QLatin1Char('\n')).contains(QStringLiteral("nan"), Qt::CaseInsensitive));
}

void TestPriceDump::lineNotSetNamed()
{
    LoadDealerInfo(m_demo.Folder().Path(QStringLiteral("dealer.info")));
    const auto unload = qScopeGuard([] { ClearDealerInfo(); });
    QVERIFY(g_linePrices);
    const PriceDump::Result before = Dump({ QStringLiteral("sub/kitchen.tvp") });
    g_linePrices->SetUnicodeString(QStringLiteral("Гостиная"), QStringLiteral("договорная"));
    const PriceDump::Result result = Dump({ QStringLiteral("sub/kitchen.tvp") });
    QCOMPARE(result.lines.size(), before.lines.size() + 1);
    // Under the header.
    QCOMPARE(result.lines.at(0), before.lines.at(0));
    QCOMPARE(result.lines.at(1), QStringLiteral("kitchen.tvp;;;;;—"));
    QCOMPARE(result.lines.at(2),
        QStringLiteral("kitchen.tvp;;— (в данных дилера не задан коэффициент линии «Гостиная»);;;НЕТ ЦЕНЫ"));
    int dashed = 0;
    for (qsizetype i = 3; i < result.lines.size(); ++i) {
        if (result.lines.at(i) == before.lines.at(i - 1))
            continue;
        QVERIFY2(result.lines.at(i).endsWith(QStringLiteral(";—")), qPrintable(result.lines.at(i)));
        ++dashed;
    }
    QVERIFY(dashed > 0 && dashed < result.lines.size() - 3);
    QVERIFY(!result.lines.join(QLatin1Char('\n')).contains(QStringLiteral("nan"), Qt::CaseInsensitive));
}

void TestPriceDump::unwritableOutput()
{
    QString error;
    const QString out = m_dir.filePath(QStringLiteral("no such folder/prices.csv"));
    QVERIFY(!PriceDump::Write(out, {PriceDump::HeaderLine()}, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!QFile::exists(out));
    // A folder in the file's place stays a folder.
    QVERIFY(!PriceDump::Write(m_root, {PriceDump::HeaderLine()}, &error));
    QVERIFY(QFileInfo(m_root).isDir());
}

QTEST_MAIN(TestPriceDump)
#include "test_price_dump.moc"
