/*
 * Tests a tree-file format: ValDir trees are saved with DDValFile::Save to buffers, files and a
 * sequential device, then loaded back with DDValFile::Load or read straight from a QDataStream.
 * The checks cover exact bytes, the header and its checksum, and how damaged, cut or hostile input
 * is refused or loaded as damage. Messages are caught with LogCapture, and outcomes are read from
 * DDValFile::Status (fault and reason). The helpers in the anonymous namespaces write bodies by
 * hand. Counts and names are big-endian, names are UTF-16 prefixed by their byte length, and a
 * value's payload is stored after its size.
 */
#include "ddval_file.h"
#include "log_capture.h"
#include "tvp_utils.h"
#include "valdir.h"

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <csignal>
#include <memory>
#include <sys/resource.h>

namespace {

// Four big-endian bytes of x, as the body stores every count, type and size; for example 1 gives
// 00 00 00 01.
QByteArray Be32(quint32 x)
{
    QByteArray b(4, '\0');
    qToBigEndian(x, b.data());
    return b;
}

// A name as the body stores it: its length in bytes (two per UTF-16 unit), then each unit high
// byte first, so "r" gives 00 00 00 02 00 72. A null name is written as length 0xFFFFFFFF, which
// is how it stays distinct from an empty name (length 0).
QByteArray BeName(const QString& name)
{
    if (name.isNull())
        return Be32(0xFFFFFFFFu);
    QByteArray b = Be32(quint32(name.size() * 2));
    for (QChar c : name) {
        b.append(char(c.unicode() >> 8));
        b.append(char(c.unicode() & 0xFF));
    }
    return b;
}

// Save is handed an unopened buffer, so it opens the device itself; on failure the result is
// empty, so any comparison with expected bytes fails.
QByteArray SaveToBytes(const ValDir* root, const QString& subtype = QStringLiteral("scene"))
{
    QBuffer buffer;
    if (!DDValFile::Save(&buffer, subtype, root))
        return {};
    return buffer.data();
}

// The buffer is opened read-only before Load, unlike Save's device. "mem" is the file name that
// Load puts into its messages, and the caller owns the returned tree.
std::unique_ptr<ValDir> LoadBytes(
    const QByteArray& bytes, const QString& subtype = QStringLiteral("scene"), DDValFile::Status* status = nullptr)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return std::unique_ptr<ValDir>(DDValFile::Load(&buffer, subtype, QStringLiteral("mem"), status));
}

// A body framed by a header that matches it, so only the body can be at fault.
QByteArray WithHeader(const QByteArray& body, const QString& subtype = QStringLiteral("scene"))
{
    // The header carries the body's real size and qChecksum, so a load reports no size or sum
    // mismatch.
    return DDValFile::MakeHeader(subtype, qint32(body.size()), qChecksum(body)) + body;
}

// A tree shaped like a small catalogue: nested folders, every value type, Cyrillic text.
std::unique_ptr<ValDir> SampleTree()
{
    auto root = std::make_unique<ValDir>(nullptr, QStringLiteral("root"));
    root->SetString(QStringLiteral("version"), QStringLiteral("2.4"));
    ValDir* modules = root->NewDir(QStringLiteral("modules"));
    for (int i = 0; i < 3; ++i) {
        ValDir* m = modules->NewDir(QStringLiteral("m%1.module").arg(i));
        m->SetInt(QStringLiteral("kind"), i);
        m->SetFloat(QStringLiteral("coef"), 1.25f);
        m->SetBool(QStringLiteral("hidden"), i == 1);
        m->SetUnicodeString(QStringLiteral("caption"), QStringLiteral("Шкаф %1").arg(i));
        // Six floats make 24 bytes, the size that roundTripKeepsNamesAndReversesChildren expects
        // GetBinaryData to report after a reload.
        const float box[6] = {0, 0, 0, 0.6f, 2.1f, 0.55f};
        m->SetBinaryData(QStringLiteral("box"), box, sizeof box);
        m->NewDir(QStringLiteral("Slots"))->SetString(QStringLiteral("group"), QStringLiteral("doors"));
    }
    // A value asked for but never set; after a save and reload, its type is checked to be
    // ValUnknown.
    root->GetValue(QStringLiteral("unset"));
    return root;
}

// A device that cannot seek and only collects what is written to it. Save must produce the same
// bytes here as with a seekable buffer or file. Reads always fail.
class CountingSequentialDevice : public QIODevice
{
public:
    QByteArray written;
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        written.append(data, size);
        return size;
    }
};

} // namespace

class TestDdval : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void checksum();
    void goldenBytes();
    void saveIsStableAndFormsAgree();
    void roundTripKeepsNamesAndReversesChildren();
    void header_data();
    void header();
    void checksumOrSizeMismatchLoadsWithWarning();
    void repeatedValueNames_data();
    void repeatedValueNames();
    void largeTreeReadsWholeWithItsSum();
    void readWithHeaderIsSilentAndConsumesHeader();
    void everyTruncationIsRefused();
    void byteFlipsNeverCrash();
    void hostileBodies_data();
    void hostileBodies();
    void failedSaveKeepsOldFile();
    void unopenableTargets();
};

void TestDdval::checksum()
{
    // A fixed reference sum for the nine ASCII digits. The random data below compares Checksum
    // with qChecksum at lengths that include 0, odd counts and lengths on either side of 8.
    QCOMPARE(DDValFile::Checksum("123456789", 9), quint16(0x906E));
    QByteArray random(100003, Qt::Uninitialized);
    QRandomGenerator rng(7);
    for (char& c : random)
        c = char(rng.bounded(256));
    for (qsizetype n : {0, 1, 7, 8, 9, 64, 1000, 100003})
        QCOMPARE(DDValFile::Checksum(random.constData(), n), qChecksum(QByteArrayView(random.constData(), n)));
}

void TestDdval::goldenBytes()
{
    ValDir root(nullptr, QStringLiteral("r"));
    root.SetInt(QStringLiteral("i"), 1);
    // Each child created here ends up ahead of those created earlier, so the body lists the
    // empty-named child before the null-named one.
    new ValDir(&root, QString());   // a null name
    new ValDir(&root, QString("")); // an empty name, now first in the list

    // Traced: root name "r", one value ("i", its type code, size 4, the int 1 little-endian), two
    // children, then each child with zero values and zero children.
    const QByteArray body = BeName(QStringLiteral("r")) + Be32(1) + BeName(QStringLiteral("i")) + Be32(1) + Be32(4)
        + QByteArray("\x01\0\0\0", 4) + Be32(2) + BeName(QString("")) + Be32(0) + Be32(0) + BeName(QString())
        + Be32(0) + Be32(0);
    // The header is the padded "ddval" prefix, version 1 as little-endian at offset 8, and "scene"
    // zero-padded up to offset 24. It continues with the body size at 24, the checksum at 28 and
    // six zero bytes, for 36 in all.
    QByteArray header("ddval\0\0\0\x01\0\0\0scene\0\0\0\0\0\0\0", 24);
    header += QByteArray(4, '\0');
    qToLittleEndian<qint32>(qint32(body.size()), header.data() + 24);
    header += QByteArray(2, '\0');
    qToLittleEndian<quint16>(qChecksum(body), header.data() + 28);
    header += QByteArray(6, '\0');

    QCOMPARE(SaveToBytes(&root), header + body);
}

void TestDdval::saveIsStableAndFormsAgree()
{
    const auto tree = SampleTree();
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.tvp"));
    const QString b = dir.filePath(QStringLiteral("b.tvp"));
    // Two saves of the same tree to separate files must match byte for byte, and must also match a
    // save to memory.
    QVERIFY(DDValFile::Save(a, QStringLiteral("scene"), tree.get()));
    QVERIFY(DDValFile::Save(b, QStringLiteral("scene"), tree.get()));
    QFile fa(a), fb(b);
    QVERIFY(fa.open(QIODevice::ReadOnly) && fb.open(QIODevice::ReadOnly));
    const QByteArray bytes = fa.readAll();
    QCOMPARE(fb.readAll(), bytes);
    QCOMPARE(SaveToBytes(tree.get()), bytes);

    // Save gives a device that cannot seek the same bytes as a file. The header's size and sum
    // come out right without going back to patch them.
    CountingSequentialDevice sequential;
    QVERIFY(DDValFile::Save(&sequential, QStringLiteral("scene"), tree.get()));
    QVERIFY(sequential.isOpen()); // opened by Save and left open
    QCOMPARE(sequential.written, bytes);
}

void TestDdval::roundTripKeepsNamesAndReversesChildren()
{
    const auto tree = SampleTree();
    const QByteArray bytes = SaveToBytes(tree.get());
    LogCapture capture;
    const auto back = LoadBytes(bytes);
    QVERIFY(back);
    QCOMPARE(back->GetName(), QStringLiteral("root"));
    // The logged data size is the file length less the header, so the header counted every body
    // byte.
    QVERIFY(capture.Has(QStringLiteral("hdr.dataSize = %1").arg(bytes.size() - DDValFile::HeaderSize)));
    QVERIFY(!capture.Has(QStringLiteral("не совпадают")));

    const ValDir* modules = back->FindDir(QStringLiteral("modules"));
    QStringList order;
    for (const ValDir* m = modules->GetFirstChildDir(); m; m = m->GetNextSiblingDir())
        order << m->GetName();
    // Created m0, m1, m2 and read back in that order: a load reverses the saved order of children.
    QCOMPARE(order, (QStringList{"m0.module", "m1.module", "m2.module"}));
    const ValDir* m1 = modules->FindDir(QStringLiteral("m1.module"));
    QCOMPARE(m1->GetUnicodeString(QStringLiteral("caption"), QString()), QStringLiteral("Шкаф 1"));
    QCOMPARE(m1->GetFloat(QStringLiteral("coef"), 0), 1.25f);
    QCOMPARE(m1->GetBool(QStringLiteral("hidden"), false), true);
    float box[6] = {};
    QCOMPARE(m1->GetBinaryData(box, sizeof box, QStringLiteral("box")), 24);
    QCOMPARE(box[4], 2.1f);
    QCOMPARE(back->GetValue(QStringLiteral("unset")).type, int(ValUnknown));

    // Written again, the children come out in the opposite order; a third cycle restores the bytes.
    const QByteArray again = SaveToBytes(back.get());
    // Because each load reverses the children, one save-load cycle changes the bytes and two
    // cycles restore them.
    QVERIFY(again != bytes);
    QCOMPARE(SaveToBytes(LoadBytes(again).get()), bytes);
}

void TestDdval::header_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("loads");
    QTest::addColumn<QString>("message");
    // Of a file that loads: read as damaged (Fault::Mismatch), so that it is not taken for intact.
    QTest::addColumn<bool>("damaged");

    ValDir tiny(nullptr, QStringLiteral("t"));
    const QByteArray valid = SaveToBytes(&tiny);
    const QByteArray body = valid.mid(DDValFile::HeaderSize);
    // Overwrites the little-endian version field at offset 8 of a valid file, leaving the rest
    // untouched.
    auto withVersion = [&](qint32 version) {
        QByteArray f = valid;
        qToLittleEndian(version, f.data() + 8);
        return f;
    };
    const QString fail = QStringLiteral("Невозможно загрузить ddval-файл \"mem\": ");

    // Cut inside the header: cut short, not a file of another kind.
    QTest::newRow("only the prefix") << QByteArray("ddval") << "scene" << false
                                     << fail + "файл повреждён: он обрезан на 5-м байте, раньше конца заголовка"
                                     << false;
    // HeaderSize less one byte: the message counts the 35 bytes present.
    QTest::newRow("the header less a byte") << valid.left(DDValFile::HeaderSize - 1) << "scene" << false
                                            << fail + "файл повреждён: он обрезан на 35-м байте, раньше конца заголовка"
                                            << false;
    // A complete header whose body is entirely missing is reported as cut short in the data, not
    // in the header.
    QTest::newRow("only the header") << valid.left(DDValFile::HeaderSize) << "scene" << false
                                     << fail + "файл повреждён: он обрезан, данные обрываются раньше конца" << false;
    QTest::newRow("not a ddval file") << QByteArray("PK\x03\x04zip") << "scene" << false
                                      << fail + "Открываемый файл не является корректным ddval файлом. Префикс (PK\\x03\\x04zip)"
                                      << false;
    // A text file's bytes as they are, escaped beyond ASCII: never read as Latin-1 letters.
    QTest::newRow("Russian text file") << QString::fromUtf8("Это <b>\\</b>").toUtf8() << "scene" << false
                                       << "Префикс (\\xD0\\xAD\\xD1\\x82\\xD0\\xBE <b>\\x5C</b>)" << false;
    QTest::newRow("empty file") << QByteArray() << "scene" << false << fail + "Открываемый файл не является" << false;
    // Version 0 loads as intact, with no damage reported.
    QTest::newRow("version 0") << withVersion(0) << "scene" << true << "hdr.dataSize" << false;
    // No writer gives a negative version: the sign bit of version 1 flipped, or -1.
    QTest::newRow("version -1") << withVersion(-1) << "scene" << true << "версия формата в заголовке (-1) искажена"
                                << true;
    // A negative version loads but sets Fault::Mismatch, so the caller does not take the file as
    // intact.
    QTest::newRow("version 1 with its sign bit") << withVersion(qint32(0x80000001u)) << "scene" << true
                                                 << "версия формата в заголовке (-2147483647) искажена" << true;
    // A version above the supported one is refused outright rather than loaded as damaged.
    QTest::newRow("version 2") << withVersion(2) << "scene" << false
                               << fail + "Версия формата открываемого ddval файла больше, чем поддерживаемая системой."
                               << false;
    QTest::newRow("other subtype") << valid << "dealer" << false
                                   << fail + "Подтип открываемого ddval файла (scene) не совпадает с ожидаемым (dealer)"
                                   << false;
    // The subtype field holds ten characters. MakeHeader writes only the first ten of a longer
    // subtype, so asking for all eleven finds a mismatch.
    QTest::newRow("ten characters") << WithHeader(body, QStringLiteral("abcdefghij")) << "abcdefghij" << true
                                    << "hdr.dataSize" << false;
    QTest::newRow("eleven characters") << WithHeader(body, QStringLiteral("abcdefghijk")) << "abcdefghijk" << false
                                       << "(abcdefghij) не совпадает с ожидаемым (abcdefghijk)" << false;
}

void TestDdval::header()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, expected);
    QFETCH(bool, loads);
    QFETCH(QString, message);
    QFETCH(bool, damaged);
    LogCapture capture;
    DDValFile::Status status;
    const auto root = LoadBytes(file, expected, &status);
    QCOMPARE(bool(root), loads);
    // Status is only checked when a tree came back; a refused file is judged by its message alone.
    if (loads)
        QCOMPARE(status.fault, damaged ? DDValFile::Fault::Mismatch : DDValFile::Fault::None);
    QVERIFY2(capture.Has(message), qPrintable(capture.Lines().join(QLatin1Char('\n'))));
}

void TestDdval::checksumOrSizeMismatchLoadsWithWarning()
{
    const auto tree = SampleTree();
    QByteArray bytes = SaveToBytes(tree.get());
    const quint16 stored = qFromLittleEndian<quint16>(bytes.constData() + 28);
    // XOR with 0x8001 flips the top and bottom bits, so the value always differs from the stored
    // one. One of the two then lies above 32767, for example stored 0x1234 gives 0x9235 = 37429.
    const quint16 wrong = quint16(stored ^ 0x8001);
    qToLittleEndian<quint16>(wrong, bytes.data() + 28);
    // A claimed size of 7, far short of the body: the tree still loads because the body is read by
    // its own structure, and only a warning is logged.
    qToLittleEndian<qint32>(7, bytes.data() + 24);
    {
        LogCapture capture;
        QVERIFY(LoadBytes(bytes));
        QVERIFY(capture.Has(QStringLiteral("hdr.dataSize = 7")));
        QVERIFY(capture.Has(QStringLiteral("hdr.dataCrc16 = %1").arg(wrong))); // unsigned, also above 32767
        QVERIFY(capture.Has(QStringLiteral("не совпадают")));
    }
    {
        // Bytes after a complete body: loads, with the same warning.
        LogCapture capture;
        // Four trailing bytes after a full body are counted in the warning, and the load still
        // succeeds.
        QVERIFY(LoadBytes(SaveToBytes(tree.get()) + "junk"));
        QVERIFY(capture.Has(QStringLiteral("лишних байт 4")));
    }
}

namespace {

// A value of a body written by hand: a UnicodeString, or an Int when text is null.
QByteArray BodyValue(const QString& name, const QString& text, int number = 0)
{
    // Int payloads are four little-endian bytes. Text is UTF-16 little-endian, two bytes per unit,
    // so "Тверь" has size 10. Only the payload is little-endian; the name, type and size stay
    // big-endian.
    QByteArray bytes;
    int type = ValInt;
    if (text.isNull()) {
        bytes = QByteArray(4, '\0');
        qToLittleEndian<qint32>(number, bytes.data());
    } else {
        type = ValUnicodeString;
        bytes.resize(text.size() * 2);
        qToLittleEndian<char16_t>(text.utf16(), text.size(), bytes.data());
    }
    // Value layout: name, type, payload size, payload.
    return BeName(name) + Be32(quint32(type)) + Be32(quint32(bytes.size())) + bytes;
}

QByteArray BodyNode(const QString& name, const QList<QByteArray>& values, const QList<QByteArray>& children = {})
{
    // Node layout: name, value count, the values, child count, the children.
    QByteArray node = BeName(name) + Be32(quint32(values.size()));
    for (const QByteArray& value : values)
        node += value;
    node += Be32(quint32(children.size()));
    for (const QByteArray& child : children)
        node += child;
    return node;
}

} // namespace

void TestDdval::repeatedValueNames_data()
{
    QTest::addColumn<QByteArray>("body");
    // Where the value lies: the folder's path from the root, then the value's name.
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    // What the folder holds once read, "name=value" in name order ("(null)" for the null name).
    QTest::addColumn<QStringList>("read");
    // How many repeats the reason counts; 0 for a sound file.
    QTest::addColumn<int>("repeats");

    const QString customer = QStringLiteral("customer");
    QTest::newRow("a name twice")
        << BodyNode(QStringLiteral("root"), {},
               {BodyNode(QStringLiteral("Options"),
                   {BodyValue(QStringLiteral("city"), QStringLiteral("Тверь")),
                       BodyValue(customer, QStringLiteral("Иванов")), BodyValue(customer, QStringLiteral("Петров")),
                       BodyValue(QStringLiteral("street"), QStringLiteral("Лесная"))})})
        << QStringLiteral("root/Options") << customer
        << QStringList {"city=Тверь", "customer=Иванов", "street=Лесная"} << 1;
    // A null and an empty name count as the same name: only the first written survives, here the
    // null one with value 1.
    QTest::newRow("a null and an empty name")
        << BodyNode(QStringLiteral("root"), {BodyValue(QString(), QString(), 1), BodyValue(QString(""), QString(), 2)})
        << QStringLiteral("root") << QString() << QStringList {"(null)=1"} << 1;
    QTest::newRow("an empty and a null name")
        << BodyNode(QStringLiteral("root"), {BodyValue(QString(""), QString(), 2), BodyValue(QString(), QString(), 1)})
        << QStringLiteral("root") << QString() << QStringList {"=2"} << 1;
    // Three x in root/a/b and two y in root/c: the reason names the first folder found, and its
    // count of 3 is the 2 extra x plus the 1 extra y.
    QTest::newRow("a name thrice and another twice")
        << BodyNode(QStringLiteral("root"), {},
               {BodyNode(QStringLiteral("a"), {BodyValue(QStringLiteral("v"), QString(), 1)},
                   {BodyNode(QStringLiteral("b"),
                       {BodyValue(QStringLiteral("x"), QString(), 1), BodyValue(QStringLiteral("x"), QString(), 2),
                           BodyValue(QStringLiteral("x"), QString(), 3)})}),
                   BodyNode(QStringLiteral("c"),
                       {BodyValue(QStringLiteral("y"), QString(), 4), BodyValue(QStringLiteral("y"), QString(), 5)})})
        << QStringLiteral("root/a/b") << QStringLiteral("x") << QStringList {"x=1"} << 3;
    // Out of name order, as another writer may put them: sound, all read; a repeat among them is
    // found all the same.
    QTest::newRow("out of order")
        << BodyNode(QStringLiteral("root"),
               {BodyValue(QStringLiteral("b"), QString(), 2), BodyValue(QStringLiteral("a"), QString(), 1),
                   BodyValue(QStringLiteral("c"), QString(), 3)})
        << QStringLiteral("root") << QString() << QStringList {"a=1", "b=2", "c=3"} << 0;
    // The repeat of b is found even out of order, and the first b (2) is kept, not the later 9.
    QTest::newRow("out of order, one twice")
        << BodyNode(QStringLiteral("root"),
               {BodyValue(QStringLiteral("b"), QString(), 2), BodyValue(QStringLiteral("a"), QString(), 1),
                   BodyValue(QStringLiteral("b"), QString(), 9)})
        << QStringLiteral("root") << QStringLiteral("b") << QStringList {"a=1", "b=2"} << 1;
}

void TestDdval::repeatedValueNames()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QFETCH(QStringList, read);
    QFETCH(int, repeats);

    // Walks the path below the root, dropping the first step because that is the root itself. It
    // lists the folder's values in the map's key order, which is why rows give them sorted.
    const auto valuesOf = [&folder](const ValDir* root) {
        const ValDir* dir = root;
        for (const QString& step : folder.split(QLatin1Char('/')).mid(1))
            dir = dir ? dir->FindDir(step) : nullptr;
        QStringList values;
        if (!dir)
            return values;
        // A missing folder yields an empty list, which then fails the comparison with read.
        for (auto it = dir->GetValues().cbegin(); it != dir->GetValues().cend(); ++it) {
            values << (it.key().isNull() ? QStringLiteral("(null)") : it.key()) + QLatin1Char('=')
                    + (it->type == ValInt ? QString::number(it->GetInt()) : it->GetUnicodeString());
        }
        return values;
    };

    LogCapture capture;
    DDValFile::Status status;
    const auto root = LoadBytes(WithHeader(body), QStringLiteral("scene"), &status);
    QVERIFY(root);
    QCOMPARE(valuesOf(root.get()), read);
    // A sound file reports no fault, no reason and no warning or error at all.
    if (repeats == 0) {
        QCOMPARE(status.fault, DDValFile::Fault::None);
        QVERIFY(status.reason.isEmpty());
        QVERIFY(capture.WarningsAndErrors().isEmpty());
    } else {
        // Told as damage, where, and what was kept.
        QCOMPARE(status.fault, DDValFile::Fault::Mismatch);
        QVERIFY2(status.reason.startsWith(QStringLiteral("файл повреждён: в папке \"%1\" значение ").arg(folder)),
            qPrintable(status.reason));
        QVERIFY2(status.reason.contains(name.isEmpty() ? QStringLiteral("(без имени)") : tvp::Quoted(name)),
            qPrintable(status.reason));
        QVERIFY2(status.reason.contains(QStringLiteral("взято первое")), qPrintable(status.reason));
        if (repeats > 1)
            QVERIFY2(status.reason.contains(QStringLiteral("в файле: %1)").arg(repeats)), qPrintable(status.reason));
        QVERIFY(capture.Has(QStringLiteral("повторов: %1").arg(repeats)));
    }

    // The stream form keeps the first as well.
    QDataStream in(body);
    ValDir streamed(nullptr, QStringLiteral("/"));
    // The bare body without a header, read with ValDir::Read, must keep the same first values as
    // Load.
    QVERIFY(streamed.Read(in));
    QCOMPARE(valuesOf(&streamed), read);
}

void TestDdval::largeTreeReadsWholeWithItsSum()
{
    // Many buffers long; more value names than the reader shares, names longer than it shares,
    // null and empty names, and a value read past the buffer straight into its place.
    ValDir root(nullptr, QStringLiteral("root"));
    // A 300-character name of one non-Latin character, 600 bytes in the body, longer than the
    // names the reader shares.
    const QString longName = QString(300, QChar(0x0416));
    for (int i = 0; i < 6000; ++i) {
        ValDir* node = root.NewDir(QStringLiteral("n%1").arg(i));
        // i % 5000 gives 5000 distinct value names. Node n5000 reuses v0, which tests a shared
        // name met again far later.
        node->SetInt(QStringLiteral("v%1").arg(i % 5000), i);
        node->SetInt(QStringLiteral("posId"), i % 2);
        node->SetUnicodeString(longName + QString::number(i % 3), QStringLiteral("Шкаф %1").arg(i));
        // One 200 KiB binary value, larger than a read buffer, so it is read past the buffer
        // straight into place.
        if (i == 3000)
            node->SetBinary(QStringLiteral("big"), QByteArray(200 * 1024, '\x5A'));
    }
    (new ValDir(&root, QString()))->SetInt(QStringLiteral("null"), 1);
    (new ValDir(&root, QString("")))->SetInt(QStringLiteral("empty"), 1);
    const QByteArray bytes = SaveToBytes(&root);
    // The file spans more than eight 64 KiB blocks.
    QVERIFY(bytes.size() > 8 * 64 * 1024);

    {
        LogCapture capture;
        DDValFile::Status status;
        const auto back = LoadBytes(bytes, QStringLiteral("scene"), &status);
        QVERIFY(back);
        QCOMPARE(status.fault, DDValFile::Fault::None);
        QVERIFY2(!capture.Has(QStringLiteral("не совпадают")), qPrintable(capture.Lines().join(QLatin1Char('\n'))));
        const ValDir* node = back->FindDir(QStringLiteral("n4999"));
        QVERIFY(node);
        QCOMPARE(node->GetInt(QStringLiteral("v4999"), -1), 4999);
        QCOMPARE(node->GetUnicodeString(longName + QStringLiteral("1"), QString()), QStringLiteral("Шкаф 4999"));
        QCOMPARE(back->FindDir(QStringLiteral("n5000"))->GetInt(QStringLiteral("v0"), -1), 5000);
        QCOMPARE(back->FindDir(QStringLiteral("n3000"))->GetBinary(QStringLiteral("big")).size(), 200 * 1024);
        // A correct match adds 1 and a wrong one adds 100, so exactly 1 in each count means the
        // null-named and empty-named folders each kept their own kind of name.
        int nullNames = 0;
        int emptyNames = 0;
        for (const ValDir* dir = back->GetFirstChildDir(); dir; dir = dir->GetNextSiblingDir()) {
            if (dir->HasValue(QStringLiteral("null")))
                nullNames += dir->GetName().isNull() ? 1 : 100;
            if (dir->HasValue(QStringLiteral("empty")))
                emptyNames += !dir->GetName().isNull() && dir->GetName().isEmpty() ? 1 : 100;
        }
        QCOMPARE(nullNames, 1);
        QCOMPARE(emptyNames, 1);
        // Two cycles because each load reverses child order.
        QCOMPARE(SaveToBytes(LoadBytes(SaveToBytes(back.get())).get()), bytes);
        // A name read shares its text with the others of that name, never their changes.
        back->FindDir(QStringLiteral("n2"))->GetValue(QStringLiteral("posId")).SetInt(7);
        // Renaming n4 to a name already read elsewhere must change only this folder, and posId
        // edited in n2 must not reach n3.
        ValDir* renamed = back->FindDir(QStringLiteral("n4"));
        renamed->SetName(QStringLiteral("n2"));
        QCOMPARE(back->FindDir(QStringLiteral("n3"))->GetInt(QStringLiteral("posId"), -1), 1);
        QCOMPARE(back->FindDir(QStringLiteral("n2"))->GetName(), QStringLiteral("n2"));
        QVERIFY(!back->FindDir(QStringLiteral("n4")));
    }
    // A byte changed in the body's last buffer, in a value's bytes: the body is read, its sum is not
    // the header's.
    for (const qsizetype from : {qsizetype(DDValFile::HeaderSize + 70000), bytes.size() - 40}) {
        // One offset lies past 70000 bytes into the body, the other 40 bytes before the end, so
        // both an inner read block and the last one are hit.
        QByteArray changed = bytes;
        // «Ш» of a text: «Щ» reads as well as it did.
        const QByteArray text = root.FindDir(QStringLiteral("n7"))->GetValue(longName + QStringLiteral("1")).Bytes();
        // Looks for the first four bytes of a caption's text at or after the offset and flips the
        // low bit of its first byte. The text stays valid, so only the checksum can reveal the
        // change.
        const qsizetype at = changed.indexOf(text.left(4), from);
        QVERIFY(at > from);
        changed[at] = char(changed.at(at) ^ 0x01);
        LogCapture capture;
        QVERIFY(LoadBytes(changed));
        QVERIFY2(capture.Has(QStringLiteral("не совпадают")), qPrintable(QString::number(at)));
    }
}

void TestDdval::readWithHeaderIsSilentAndConsumesHeader()
{
    const auto tree = SampleTree();
    const QByteArray file = SaveToBytes(tree.get(), QStringLiteral("tvp_base"));
    LogCapture capture;
    {
        QByteArray bytes = file + "tail";
        QDataStream in(bytes);
        std::unique_ptr<ValDir> root(ValDir::ReadWithHeader(in, QStringLiteral("tvp_base")));
        QVERIFY(root);
        QCOMPARE(root->GetName(), QStringLiteral("root"));
        // The four extra bytes after the body are left unread.
        QCOMPARE(in.device()->pos(), qint64(file.size())); // the stream stands right after the body
    }
    {
        QDataStream in(file);
        QVERIFY(!ValDir::ReadWithHeader(in, QStringLiteral("scene")));
        // On a subtype mismatch, reading stops straight after the header without touching the
        // body.
        QCOMPARE(in.device()->pos(), qint64(DDValFile::HeaderSize));
    }
    {
        QByteArray cut = file.left(file.size() - 3);
        QDataStream in(cut);
        QVERIFY(!ValDir::ReadWithHeader(in, QStringLiteral("tvp_base")));
    }
    {
        QByteArray flipped = file;
        // Byte 11 is the high byte of the little-endian version, so its top bit makes the version
        // negative. Load tolerates such a file as damaged, but ReadWithHeader refuses it.
        flipped[11] = char(flipped.at(11) ^ 0x80);
        QDataStream in(flipped);
        QVERIFY(!ValDir::ReadWithHeader(in, QStringLiteral("tvp_base")));
    }
    // None of the four reads above, success or refusal, logs anything.
    QVERIFY2(capture.Lines().isEmpty(), qPrintable(capture.Lines().join(QLatin1Char('\n'))));
}

void TestDdval::everyTruncationIsRefused()
{
    const auto tree = SampleTree();
    const QByteArray bytes = SaveToBytes(tree.get());
    LogCapture capture;
    // Every prefix from 0 bytes up to one byte short is refused, including cuts that lose only
    // part of the last value.
    for (qsizetype n = 0; n < bytes.size(); ++n) {
        if (LoadBytes(bytes.left(n)))
            QFAIL(qPrintable(QStringLiteral("a file cut to %1 of %2 bytes loaded").arg(n).arg(bytes.size())));
    }
    QVERIFY(LoadBytes(bytes));
}

void TestDdval::byteFlipsNeverCrash()
{
    const auto tree = SampleTree();
    const QByteArray bytes = SaveToBytes(tree.get());
    QRandomGenerator rng(2024);
    LogCapture capture;
    int loaded = 0;
    for (int round = 0; round < 3000; ++round) {
        QByteArray damaged = bytes;
        const int flips = 1 + int(rng.bounded(4));
        for (int i = 0; i < flips; ++i) {
            // Flips land only in the body, never in the header, and the fixed seed makes every run
            // the same.
            const qsizetype at = DDValFile::HeaderSize + qsizetype(rng.bounded(quint32(bytes.size() - DDValFile::HeaderSize)));
            damaged[at] = char(damaged[at] ^ (1 << rng.bounded(8)));
        }
        if (LoadBytes(damaged))
            ++loaded; // a flip inside a value's bytes still gives a readable tree
    }
    // Some damaged files must still load and some must be refused; the loop mainly proves no flip
    // crashes the reader.
    QVERIFY(loaded > 0);
    QVERIFY(loaded < 3000);
}

void TestDdval::hostileBodies_data()
{
    QTest::addColumn<QByteArray>("body");
    const QByteArray name = BeName(QStringLiteral("n"));
    const QByteArray valueHead = BeName(QStringLiteral("v")) + Be32(ValBinary);

    // 0xFFFFFFF0 read as a signed size is negative.
    QTest::newRow("negative size") << name + Be32(1) + valueHead + Be32(0xFFFFFFF0u) + Be32(0);
    // A size claimed near 2 GiB with only 64 bytes behind it must be refused.
    QTest::newRow("huge size") << name + Be32(1) + valueHead + Be32(0x7FFFFFFFu) + QByteArray(64, 'x') + Be32(0);
    QTest::newRow("huge value count") << name + Be32(0x7FFFFFFFu) + QByteArray(64, '\0');
    QTest::newRow("negative value count") << name + Be32(0x80000000u) + Be32(0);
    QTest::newRow("huge child count") << name + Be32(0) + Be32(0x7FFFFFFFu) + QByteArray(64, '\0');
    // A name length near 2 GiB with 64 bytes behind it.
    QTest::newRow("huge name") << Be32(0x7FFFFFF0u) + QByteArray(64, 'a');
    QTest::newRow("negative name length") << Be32(0x80000000u) + Be32(0) + Be32(0);
    // A length of 3 cannot hold whole UTF-16 units.
    QTest::newRow("odd name length") << Be32(3) + QByteArray("abc") + Be32(0) + Be32(0);

    QByteArray deep;
    const int levels = 100000;
    deep.reserve(levels * 12);
    // Each level is a null name, zero values and one child, 12 bytes per level. No level is ever
    // closed, so 100000 levels run off the end of the input.
    for (int i = 0; i < levels; ++i)
        deep += Be32(0xFFFFFFFFu) + Be32(0) + Be32(1);
    QTest::newRow("deep nesting") << deep;
}

void TestDdval::hostileBodies()
{
    QFETCH(QByteArray, body);
    LogCapture capture;
    // With a matching header, only the body can make Load refuse, and the refusal is logged with
    // the "mem" name.
    QVERIFY(!LoadBytes(WithHeader(body)));
    QVERIFY(capture.Has(QStringLiteral("Невозможно загрузить ddval-файл \"mem\": ")));

    QDataStream in(body);
    ValDir target(nullptr, QStringLiteral("t"));
    // The stream form refuses too, and leaves the stream's status set to an error.
    QVERIFY(!target.Read(in));
    QVERIFY(in.status() != QDataStream::Ok);
}

void TestDdval::failedSaveKeepsOldFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("project.tvp"));
    const auto small = SampleTree();
    QVERIFY(DDValFile::Save(path, QStringLiteral("scene"), small.get()));
    QFile before(path);
    QVERIFY(before.open(QIODevice::ReadOnly));
    const QByteArray old = before.readAll();
    before.close();

    ValDir big(nullptr, QStringLiteral("big"));
    big.SetBinary(QStringLiteral("mesh"), QByteArray(4 * 1024 * 1024, 'm'));

    // A full disk, as far as this process can tell: writes past 1 MiB fail.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // SIGXFSZ is ignored just above, so writing past the file-size limit makes the write fail
    // instead of ending the process.
    rlimit oldLimit{};
    getrlimit(RLIMIT_FSIZE, &oldLimit);
    rlimit limit = oldLimit;
    // A 1 MiB limit against a 4 MiB binary value, so the save must fail partway through.
    limit.rlim_cur = 1024 * 1024;
    setrlimit(RLIMIT_FSIZE, &limit);
    LogCapture capture;
    const bool saved = DDValFile::Save(path, QStringLiteral("scene"), &big);
    // The limit and the signal handler are restored before any check, so a failing check cannot
    // leave them set for later tests.
    setrlimit(RLIMIT_FSIZE, &oldLimit);
    std::signal(SIGXFSZ, oldHandler);

    QVERIFY(!saved);
    QVERIFY(capture.Has(QStringLiteral("DDValFile::Save: Невозможно сохранить ddval-файл как \"") + path));
    QFile after(path);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), old);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"project.tvp"}); // no temporary left behind
}

void TestDdval::unopenableTargets()
{
    ValDir root(nullptr, QStringLiteral("r"));
    LogCapture capture;
    // A path whose folder does not exist makes Save fail, and it logs the target path.
    QVERIFY(!DDValFile::Save(QStringLiteral("/nonexistent-folder/x.tvp"), QStringLiteral("scene"), &root));
    QVERIFY(capture.Has(QStringLiteral("DDValFile::Save: Невозможно сохранить ddval-файл как \"/nonexistent-folder/x.tvp")));

    // The buffer is already open read-only, so Save cannot write to it and reports the device.
    QBuffer readOnly;
    readOnly.open(QIODevice::ReadOnly);
    QVERIFY(!DDValFile::Save(&readOnly, QStringLiteral("scene"), &root));
    QVERIFY(capture.Has(QStringLiteral("DDValFile::Save: Невозможно открыть устройство")));

    // Load without a status pointer must fail the same way without crashing.
    QVERIFY(!DDValFile::Load(QStringLiteral("/nonexistent-folder/x.tvp"), QStringLiteral("scene")));
    DDValFile::Status status;
    QVERIFY(!DDValFile::Load(QStringLiteral("/nonexistent-folder/x.tvp"), QStringLiteral("scene"), &status));
    QVERIFY(capture.Has(QStringLiteral("Невозможно загрузить ddval-файл \"/nonexistent-folder/x.tvp\": ")));
    QCOMPARE(int(status.fault), int(DDValFile::Fault::CannotRead));
    // The reason names the missing folder rather than the file.
    QCOMPARE(status.reason, QStringLiteral("папка /nonexistent-folder не найдена (удалена, переименована или отключена)"));
}

QTEST_GUILESS_MAIN(TestDdval)
#include "test_ddval.moc"
