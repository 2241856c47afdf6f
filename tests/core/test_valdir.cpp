/*
 * Unit tests for ValDir, a tree of named directories that each hold named typed values, and for
 * Val, the typed byte value stored in them. Small helpers collect child names, round-trip a tree
 * through a QDataStream and build raw values. Each slot builds a small tree, acts on it and checks
 * the outcome with QCOMPARE. Together they fix behaviour a change could silently alter: new
 * children are put at the head of the list, lookups are case-sensitive and take the first match,
 * getters fall back to defaults on short data, Clone and Write/Read reverse child order, Read
 * merges into an existing dir, and Diff reports names found only in the first tree.
 */
#include "valdir.h"

#include <QBuffer>
#include <QDataStream>
#include <QtEndian>
#include <QTest>

#include <cmath>
#include <limits>

namespace {

// Follows the first-child/next-sibling chain, so names come out in list order; since children join
// at the head, that is newest first, which every expected list below relies on.
QStringList ChildNames(const ValDir* dir)
{
    QStringList names;
    for (const ValDir* c = dir->GetFirstChildDir(); c; c = c->GetNextSiblingDir())
        names << c->GetName();
    return names;
}

// Writes dir into a byte array and reads it into a fresh parentless ValDir; returns nullptr when
// Read reports failure, otherwise a heap copy the caller must delete (the tests wrap it in
// QScopedPointer).
ValDir* RoundTrip(const ValDir* dir)
{
    QByteArray bytes;
    {
        // The writing stream lives in its own block so writing is finished before a second stream
        // reads the same bytes.
        QDataStream out(&bytes, QIODevice::WriteOnly);
        dir->Write(out);
    }
    QDataStream in(bytes);
    // Read replaces this name with the stored one, as readMergesValues checks, so the name given
    // here never survives a successful read.
    auto* copy = new ValDir(nullptr, QStringLiteral("/"));
    if (!copy->Read(in)) {
        delete copy;
        return nullptr;
    }
    return copy;
}

// Sets the type code and bytes directly instead of going through a typed setter, so rows can pair
// a type with mismatched bytes or use codes no setter produces.
Val RawVal(int type, const QByteArray& bytes)
{
    Val v;
    v.SetRaw(type, bytes);
    return v;
}

// Four little-endian bytes of x, e.g. -2 gives FE FF FF FF, the layout the int rows in
// getters_data expect.
QByteArray Le32(qint32 x)
{
    QByteArray b(4, '\0');
    qToLittleEndian(x, b.data());
    return b;
}

} // namespace

// Each private slot is one QtTest case; a slot with a _data twin runs once per row that the twin
// adds.
class TestValDir : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void linking();
    void findAndNewDir();
    void clearKeepsNameAndPlace();
    void getters_data();
    void getters();
    void settersOverwriteType();
    void getValueInsertsUnknown();
    void getBinaryData();
    void compare_data();
    void compare();
    void toStringAndTypeName_data();
    void toStringAndTypeName();
    void cloneReversesAndIsIndependent();
    void readWriteFlipsChildOrder();
    void readMergesValues();
    void diff();
};

// Three constructions under root yield z, y, x because each child is linked in front; the deletes
// then exercise unlinking from the middle, the head and the tail of that list.
void TestValDir::linking()
{
    ValDir root(nullptr, QStringLiteral("root"));
    auto* x = new ValDir(&root, QStringLiteral("x"));
    auto* y = new ValDir(&root, QStringLiteral("y"));
    auto* z = new ValDir(&root, QStringLiteral("z"));
    QCOMPARE(ChildNames(&root), (QStringList{"z", "y", "x"}));
    QCOMPARE(root.GetChildCount(), 3);
    QCOMPARE(x->GetParentDir(), &root);

    // Deleting a child is expected to unlink it from its parent, joining z directly to x and
    // lowering the count.
    delete y; // the middle one
    QCOMPARE(ChildNames(&root), (QStringList{"z", "x"}));
    QCOMPARE(root.GetChildCount(), 2);
    QCOMPARE(z->GetNextSibling(), x);
    QCOMPARE(x->GetPrevSibling(), z);

    delete z; // the first one
    QCOMPARE(root.GetFirstChildDir(), x);
    QCOMPARE(x->GetPrevSibling(), nullptr);
    QCOMPARE(root.GetChildCount(), 1);

    delete x; // the last one
    // With the last child gone the list head is null and the count is zero.
    QCOMPARE(root.GetFirstChild(), nullptr);
    QCOMPARE(root.GetChildCount(), 0);
}

void TestValDir::findAndNewDir()
{
    ValDir root(nullptr, QStringLiteral("root"));
    auto* first = new ValDir(&root, QStringLiteral("same"));
    auto* second = new ValDir(&root, QStringLiteral("same"));
    // FindDir returns the first match in list order, which here is the later-created of two
    // same-named children; a different letter case does not match.
    QCOMPARE(root.FindDir(QStringLiteral("same")), second);
    QCOMPARE(root.FindDir(QStringLiteral("SAME")), nullptr);
    QCOMPARE(root.FindDir(QStringLiteral("none")), nullptr);
    // first is only there to create a duplicate name behind second.
    Q_UNUSED(first);

    second->SetInt(QStringLiteral("v"), 1);
    new ValDir(second, QStringLiteral("child"));
    // NewDir with an existing name returns that dir emptied of its values and children instead of
    // adding another, so root still has 2 children.
    ValDir* again = root.NewDir(QStringLiteral("same"));
    QCOMPARE(again, second);
    QCOMPARE(root.GetChildCount(), 2);
    QCOMPARE(again->GetChildCount(), 0);
    QVERIFY(again->GetValueNames().isEmpty());

    // An unused name creates a new dir at the head of the list, raising the count to 3.
    ValDir* fresh = root.NewDir(QStringLiteral("new"));
    QCOMPARE(root.GetFirstChildDir(), fresh);
    QCOMPARE(root.GetChildCount(), 3);
}

void TestValDir::clearKeepsNameAndPlace()
{
    ValDir root(nullptr, QStringLiteral("root"));
    auto* a = new ValDir(&root, QStringLiteral("a"));
    new ValDir(&root, QStringLiteral("b"));
    new ValDir(a, QStringLiteral("a1"));
    new ValDir(a, QStringLiteral("a2"));
    a->SetInt(QStringLiteral("n"), 5);
    a->Clear();
    QCOMPARE(a->GetName(), QStringLiteral("a"));
    QCOMPARE(a->GetParentDir(), &root);
    QCOMPARE(a->GetChildCount(), 0);
    QVERIFY(a->GetValueNames().isEmpty());
    // b was added after a, so the order b, a still holds: Clear empties a in place without moving
    // it.
    QCOMPARE(ChildNames(&root), (QStringList{"b", "a"}));
}

// Each row stores raw bytes under a type and reads them back with every getter; a value too short
// for a getter's type gives that getter's default (77, 7.5, false).
void TestValDir::getters_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("asInt");
    QTest::addColumn<float>("asFloat");
    QTest::addColumn<bool>("asBool");
    QTest::addColumn<QString>("asString");
    QTest::addColumn<QString>("asUnicode");

    // The expected values read the four bytes of -2 in every form: -2 as int, the same bits as a
    // float, true as bool, four Latin-1 characters (none is zero) and two UTF-16 code units.
    QTest::newRow("int -2") << int(ValInt) << Le32(-2) << -2 << qFromLittleEndian<float>(Le32(-2).constData())
                            << true << QString::fromLatin1("\xFE\xFF\xFF\xFF")
                            << QString(QChar(0xFFFE)) + QChar(0xFFFF);
    // The bytes of 0.5f read as an int give 0x3F000000; the string getter stops at the first,
    // zero, byte and yields an empty string.
    QTest::newRow("float 0.5") << int(ValFloat) << QByteArray("\0\0\0\x3F", 4) << 0x3F000000 << 0.5f << false
                               << QString() << QString(QChar(0)) + QChar(0x3F00);
    // Latin-1 reading stops at the zero byte, giving "ab"; UTF-16 pairs bytes ('a','b' to U+6261,
    // zero and 'c' to U+6300) and drops the odd trailing 'd'; int and float use the first four
    // bytes.
    QTest::newRow("string stops at zero") << int(ValString) << QByteArray("ab\0cd", 5) << qFromLittleEndian<qint32>("ab\0c")
                                          << qFromLittleEndian<float>("ab\0c") << true << QStringLiteral("ab")
                                          << QStringLiteral("\u6261\u6300");
    // Two bytes are too short for int and float, so those return the supplied 77 and 7.5, while
    // bool still reads true and the Unicode getter still gets one code unit.
    QTest::newRow("short int") << int(ValInt) << QByteArray("\x01\x02", 2) << 77 << 7.5f << true
                               << QStringLiteral("\x01\x02") << QString(QChar(0x0201));
    // With zero bytes int and float give their defaults, but both string getters return an empty
    // string rather than "def", so a stored empty value is not treated as missing.
    QTest::newRow("empty bool") << int(ValBool) << QByteArray() << 77 << 7.5f << false << QString("") << QString("");
    QTest::newRow("string without zero") << int(ValString) << QByteArray("xyz", 3) << 77 << 7.5f << true
                                         << QStringLiteral("xyz") << QString(QChar(0x7978));
    // Three bytes hold one whole UTF-16 unit and the last byte is ignored; the Latin-1 reading
    // stops at the zero after 'A'.
    QTest::newRow("odd unicode drops last byte") << int(ValUnicodeString) << QByteArray("A\0B", 3) << 77 << 7.5f
                                                 << true << QStringLiteral("A") << QStringLiteral("A");
}

// Stores the row's bytes through the reference GetValue returns, reads them with every getter,
// then checks that an absent name yields each caller-supplied default and an empty binary.
void TestValDir::getters()
{
    QFETCH(int, type);
    QFETCH(QByteArray, bytes);
    QFETCH(int, asInt);
    QFETCH(float, asFloat);
    QFETCH(bool, asBool);
    QFETCH(QString, asString);
    QFETCH(QString, asUnicode);

    ValDir dir(nullptr, QStringLiteral("d"));
    dir.GetValue(QStringLiteral("v")).SetRaw(type, bytes);
    QCOMPARE(dir.GetInt(QStringLiteral("v"), 77), asInt);
    QCOMPARE(dir.GetFloat(QStringLiteral("v"), 7.5f), asFloat);
    QCOMPARE(dir.GetBool(QStringLiteral("v"), false), asBool);
    QCOMPARE(dir.GetString(QStringLiteral("v"), QStringLiteral("def")), asString);
    QCOMPARE(dir.GetUnicodeString(QStringLiteral("v"), QStringLiteral("def")), asUnicode);
    QCOMPARE(dir.GetBinary(QStringLiteral("v")), bytes);

    QCOMPARE(dir.GetInt(QStringLiteral("missing"), 77), 77);
    QCOMPARE(dir.GetFloat(QStringLiteral("missing"), 7.5f), 7.5f);
    QCOMPARE(dir.GetBool(QStringLiteral("missing"), true), true);
    QCOMPARE(dir.GetString(QStringLiteral("missing"), QStringLiteral("def")), QStringLiteral("def"));
    QCOMPARE(dir.GetUnicodeString(QStringLiteral("missing"), QStringLiteral("def")), QStringLiteral("def"));
    QVERIFY(dir.GetBinary(QStringLiteral("missing")).isEmpty());
}

void TestValDir::settersOverwriteType()
{
    ValDir dir(nullptr, QStringLiteral("d"));
    dir.SetString(QStringLiteral("v"), QStringLiteral("long text"));
    // A setter replaces both type and bytes: after a nine-character string, SetInt leaves a 4-byte
    // int.
    dir.SetInt(QStringLiteral("v"), 42);
    QCOMPARE(dir.GetValue(QStringLiteral("v")).type, int(ValInt));
    QCOMPARE(dir.GetValue(QStringLiteral("v")).Size(), 4);
    QCOMPARE(dir.GetInt(QStringLiteral("v"), 0), 42);

    // SetString stores Latin-1 plus a terminating zero, so five characters give six bytes; the
    // character outside Latin-1 becomes '?', while é survives as one byte.
    dir.SetString(QStringLiteral("s"), QStringLiteral("Ab\u0416c\u00E9"));
    QCOMPARE(dir.GetValue(QStringLiteral("s")).Bytes(), QByteArray("Ab?c\xE9\0", 6));
    QCOMPARE(dir.GetString(QStringLiteral("s"), QString()), QStringLiteral("Ab?c\u00E9"));

    // An empty Unicode string stores zero bytes, with no terminator, and reads back as empty but
    // not null, so it is not replaced by the default.
    dir.SetUnicodeString(QStringLiteral("u"), QString(""));
    QCOMPARE(dir.GetValue(QStringLiteral("u")).Size(), 0);
    const QString empty = dir.GetUnicodeString(QStringLiteral("u"), QStringLiteral("def"));
    QVERIFY(empty.isEmpty());
    QVERIFY(!empty.isNull());

    // UTF-16 takes two bytes per character with no terminator: five letters give 10 bytes.
    dir.SetUnicodeString(QStringLiteral("u"), QStringLiteral("Кухня"));
    QCOMPARE(dir.GetValue(QStringLiteral("u")).Size(), 10);
    QCOMPARE(dir.GetValue(QStringLiteral("u")).Bytes().left(2), QByteArray("\x1A\x04", 2)); // К, little-endian
    QCOMPARE(dir.GetUnicodeString(QStringLiteral("u"), QString()), QStringLiteral("Кухня"));

    // A bool is stored as one byte of 1, a float as its four little-endian bytes.
    dir.SetBool(QStringLiteral("b"), true);
    QCOMPARE(dir.GetValue(QStringLiteral("b")).Bytes(), QByteArray(1, 1));
    dir.SetFloat(QStringLiteral("f"), 0.5f);
    QCOMPARE(dir.GetValue(QStringLiteral("f")).Bytes(), QByteArray("\0\0\0\x3F", 4));
}

void TestValDir::getValueInsertsUnknown()
{
    ValDir dir(nullptr, QStringLiteral("d"));
    // GetValue on an absent name inserts an empty value of unknown type instead of failing, and
    // that entry survives a round trip with its type.
    Val& v = dir.GetValue(QStringLiteral("new"));
    QCOMPARE(v.type, int(ValUnknown));
    QCOMPARE(v.Size(), 0);
    QCOMPARE(dir.GetValueNames(), QStringList{"new"});

    QScopedPointer<ValDir> back(RoundTrip(&dir));
    QVERIFY(back);
    QCOMPARE(back->GetValueNames(), QStringList{"new"});
    QCOMPARE(back->GetValue(QStringLiteral("new")).type, int(ValUnknown));
    // RemoveValue is expected to return true both for a stored name and for one never stored.
    QVERIFY(dir.RemoveValue(QStringLiteral("new")));
    QVERIFY(dir.RemoveValue(QStringLiteral("never there")));
    QVERIFY(dir.GetValueNames().isEmpty());
}

void TestValDir::getBinaryData()
{
    ValDir dir(nullptr, QStringLiteral("d"));
    const float box[6] = {1, 2, 3, 4, 5, 6};
    dir.SetBinaryData(QStringLiteral("box"), box, sizeof box);
    float out[6] = {9, 9, 9, 9, 9, 9};
    // GetBinaryData copies only when the requested size equals the stored size: 12 against the 24
    // bytes of six floats returns -1.
    QCOMPARE(dir.GetBinaryData(out, 12, QStringLiteral("box")), -1);
    QCOMPARE(out[0], 9.0f); // untouched on a size mismatch
    QCOMPARE(dir.GetBinaryData(out, 24, QStringLiteral("missing")), -1);
    // On a size match it returns the byte count and fills the whole buffer, so out[5] becomes 6.
    QCOMPARE(dir.GetBinaryData(out, 24, QStringLiteral("box")), 24);
    QCOMPARE(out[5], 6.0f);
    QCOMPARE(dir.GetBinary(QStringLiteral("box")).size(), 24);
}

void TestValDir::compare_data()
{
    QTest::addColumn<Val>("a");
    QTest::addColumn<Val>("b");
    QTest::addColumn<int>("expected");

    // Expected results: -1, 0 and 1 order two values of one type; 2 marks a pair that cannot be
    // compared.
    Val i3, i5, f1, f2, nan, s1, s2, u1, b1, b0, bTwo, bin1, bin2, binLong, unk1, unk2, odd1, odd2;
    i3.SetInt(3);
    i5.SetInt(5);
    f1.SetFloat(1.0f);
    f2.SetFloat(2.0f);
    nan.SetFloat(std::numeric_limits<float>::quiet_NaN());
    s1.SetString(QStringLiteral("abc"));
    s2.SetString(QStringLiteral("abd"));
    u1.SetUnicodeString(QStringLiteral("abc"));
    b1.SetBool(true);
    b0.SetBool(false);
    bTwo = RawVal(ValBool, QByteArray(1, 2));
    bin1.SetBinary("abc");
    bin2.SetBinary("abc");
    binLong.SetBinary("abcd");
    odd1 = RawVal(4, "x");
    odd2 = RawVal(4, "x");

    QTest::newRow("int less") << i3 << i5 << -1;
    QTest::newRow("int greater") << i5 << i3 << 1;
    QTest::newRow("int equal") << i3 << i3 << 0;
    // Values of different types give 2, even when both are numbers.
    QTest::newRow("int vs float") << i3 << f1 << 2;
    QTest::newRow("float less") << f1 << f2 << -1;
    // NaN against 1.0 gives 0, not 2.
    QTest::newRow("float nan") << nan << f1 << 0;
    QTest::newRow("string order") << s2 << s1 << 1;
    // A Latin-1 string and a Unicode string count as different types.
    QTest::newRow("string vs unicode") << s1 << u1 << 2;
    QTest::newRow("bool differ") << b1 << b0 << 1;
    // For bools any difference gives 1, even when the first value's byte (1) is smaller than the
    // second's (2).
    QTest::newRow("bool bytes differ") << b1 << bTwo << 1;
    QTest::newRow("binary equal") << bin1 << bin2 << 0;
    // Binary values of different sizes give 1 here, even though the first is the shorter; equal
    // bytes give 0.
    QTest::newRow("binary sizes differ") << bin1 << binLong << 1;
    // Two default Vals are of unknown type and give 2, as do two values with the raw code 4 from
    // RawVal.
    QTest::newRow("unknown") << unk1 << unk2 << 2;
    QTest::newRow("never stored code") << odd1 << odd2 << 2;
}

void TestValDir::compare()
{
    QFETCH(Val, a);
    QFETCH(Val, b);
    QFETCH(int, expected);
    QCOMPARE(Val::Compare(a, b), expected);
}

void TestValDir::toStringAndTypeName_data()
{
    QTest::addColumn<Val>("v");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("typeName");

    Val i, f, b, s, u, bin;
    i.SetInt(-17);
    f.SetFloat(0.1f);
    b.SetBool(false);
    s.SetString(QStringLiteral("abc"));
    u.SetUnicodeString(QStringLiteral("Дуб"));
    bin.SetBinary(QByteArray(12, 'x'));
    // An unknown value prints as "?", binary prints only its size, and a code outside the known
    // types yields "error" from both ToString and GetTypeName.
    QTest::newRow("unknown") << Val() << "?" << "unknown";
    QTest::newRow("int") << i << "-17" << "int";
    // 0.1f is expected to print as "0.1", not as a longer decimal expansion.
    QTest::newRow("float") << f << "0.1" << "float";
    QTest::newRow("bool") << b << "false" << "bool";
    QTest::newRow("string") << s << "abc" << "string";
    QTest::newRow("unicode") << u << "Дуб" << "unicode string";
    QTest::newRow("binary") << bin << "<size = 12>" << "binary";
    QTest::newRow("never stored") << RawVal(8, "zz") << "error" << "error";
}

void TestValDir::toStringAndTypeName()
{
    QFETCH(Val, v);
    QFETCH(QString, text);
    QFETCH(QString, typeName);
    QCOMPARE(v.ToString(), text);
    QCOMPARE(v.GetTypeName(), typeName);
}

void TestValDir::cloneReversesAndIsIndependent()
{
    ValDir root(nullptr, QStringLiteral("root"));
    auto* src = new ValDir(&root, QStringLiteral("src"));
    for (const char* name : {"x", "y", "z"})
        new ValDir(src, QString::fromLatin1(name)); // list order z, y, x
    src->SetInt(QStringLiteral("n"), 1);
    src->FindDir(QStringLiteral("x"))->SetString(QStringLiteral("s"), QStringLiteral("x!"));

    // With no parent argument, Clone attaches the copy to the source's parent at the head of its
    // list, so FindDir now returns the copy; its children come out reversed, and its values are
    // separate from the source's.
    ValDir* copy = src->Clone();
    QCOMPARE(copy->GetParentDir(), &root);
    QCOMPARE(root.GetFirstChildDir(), copy); // in front of its source
    QCOMPARE(root.FindDir(QStringLiteral("src")), copy);
    QCOMPARE(ChildNames(copy), (QStringList{"x", "y", "z"}));
    QCOMPARE(copy->FindDir(QStringLiteral("x"))->GetString(QStringLiteral("s"), QString()), QStringLiteral("x!"));

    copy->SetInt(QStringLiteral("n"), 2);
    copy->FindDir(QStringLiteral("x"))->SetString(QStringLiteral("s"), QStringLiteral("changed"));
    QCOMPARE(src->GetInt(QStringLiteral("n"), 0), 1);
    QCOMPARE(src->FindDir(QStringLiteral("x"))->GetString(QStringLiteral("s"), QString()), QStringLiteral("x!"));

    // Cloning a parentless dir gives a parentless copy that the caller must delete; the temporary
    // source is gone once the statement ends.
    QScopedPointer<ValDir> loose(ValDir(nullptr, QStringLiteral("r")).Clone());
    QCOMPARE(loose->GetParentDir(), nullptr);

    ValDir other(nullptr, QStringLiteral("other"));
    // A parent passed to Clone is used instead of the source's own parent.
    ValDir* under = src->Clone(&other);
    QCOMPARE(under->GetParentDir(), &other);
}

void TestValDir::readWriteFlipsChildOrder()
{
    ValDir root(nullptr, QStringLiteral("root"));
    for (const char* name : {"x", "y", "z"})
        new ValDir(&root, QString::fromLatin1(name));
    QCOMPARE(ChildNames(&root), (QStringList{"z", "y", "x"}));

    // Each Write/Read pass reverses the child list: z, y, x reads back as x, y, z, and a second
    // pass restores z, y, x; the root's name is kept.
    QScopedPointer<ValDir> once(RoundTrip(&root));
    QVERIFY(once);
    QCOMPARE(once->GetName(), QStringLiteral("root"));
    QCOMPARE(ChildNames(once.data()), (QStringList{"x", "y", "z"}));
    QScopedPointer<ValDir> twice(RoundTrip(once.data()));
    QCOMPARE(ChildNames(twice.data()), (QStringList{"z", "y", "x"}));
}

void TestValDir::readMergesValues()
{
    ValDir stored(nullptr, QStringLiteral("stored"));
    stored.SetInt(QStringLiteral("a"), 1);
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        stored.Write(out);
    }
    ValDir target(nullptr, QStringLiteral("old name"));
    target.SetInt(QStringLiteral("a"), 5);
    target.SetInt(QStringLiteral("keep"), 9);
    new ValDir(&target, QStringLiteral("existing"));
    QDataStream in(bytes);
    // Reading into a filled dir takes the stored name, overwrites values of the same name, keeps
    // values the stream lacks, and keeps existing children, so the count stays at one.
    QVERIFY(target.Read(in));
    QCOMPARE(target.GetName(), QStringLiteral("stored"));
    QCOMPARE(target.GetInt(QStringLiteral("a"), 0), 1);
    QCOMPARE(target.GetInt(QStringLiteral("keep"), 0), 9);
    QCOMPARE(target.GetChildCount(), 1);
}

void TestValDir::diff()
{
    ValDir a(nullptr, QStringLiteral("a"));
    ValDir b(nullptr, QStringLiteral("b"));
    a.SetInt(QStringLiteral("only a"), 1);
    a.SetInt(QStringLiteral("both"), 1);
    b.SetInt(QStringLiteral("both"), 2);
    new ValDir(&a, QStringLiteral("gone"));
    (new ValDir(&a, QStringLiteral("shared")))->SetInt(QStringLiteral("deep"), 1);
    new ValDir(&b, QStringLiteral("shared"));
    // Diff returns a new tree the caller owns: "dirs" names children found only in a, "values"
    // names values found only in a, and "both", present in each with different contents, is not
    // listed.
    QScopedPointer<ValDir> d(a.Diff(nullptr, &b));
    QCOMPARE(d->GetUnicodeString(QStringLiteral("dirs"), QString()), QStringLiteral("gone"));
    QCOMPARE(d->GetUnicodeString(QStringLiteral("values"), QString()), QStringLiteral("only a"));
    // The report for a shared child sits in a dir named "/" inside the child named after it.
    const ValDir* shared = d->FindDir(QStringLiteral("shared"))->FindDir(QStringLiteral("/"));
    QVERIFY(shared);
    QCOMPARE(shared->GetUnicodeString(QStringLiteral("values"), QString()), QStringLiteral("deep"));

    // Of two children of one name in the other tree, the first in its list is compared, as
    // FindDir finds it.
    ValDir c(nullptr, QStringLiteral("c"));
    (new ValDir(&c, QStringLiteral("shared")))->SetInt(QStringLiteral("deep"), 1);
    // Created last, this empty child heads c's list, so it is the one compared and "deep" is again
    // reported as present only in a.
    new ValDir(&c, QStringLiteral("shared"));
    QScopedPointer<ValDir> e(a.Diff(nullptr, &c));
    // Only the shared child gets a subdirectory; "gone" appears in the "dirs" value, not as a
    // child.
    QCOMPARE(e->GetChildCount(), 1);
    QCOMPARE(e->FindDir(QStringLiteral("shared"))->FindDir(QStringLiteral("/"))->GetUnicodeString(
                 QStringLiteral("values"), QString()),
        QStringLiteral("deep"));
}

// Runs the tests without creating a GUI application; the moc output is included because Q_OBJECT
// is declared in this .cpp.
QTEST_GUILESS_MAIN(TestValDir)
#include "test_valdir.moc"
