/*
 * Checks the two base classes: a ValDirBasedClass leaves its ValDir node in the tree when it goes,
 * makes a named node from a string alone, and records a failed check in errorlog.txt when given no
 * node; shared_clone_of_this throws from shared_from_this until a shared_ptr owns the object.
 */
#include "tvp_check.h"
#include "valdir.h"
#include "valdir_based_class.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

class Backed : public ValDirBasedClass
{
public:
    using ValDirBasedClass::ValDirBasedClass;
};

class Shared : public shared_clone_of_this<Shared>
{
};

} // namespace

class TestBaseClasses : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void nodeOutlivesObject();
    void nullNodeIsRecorded();
    void sharedFromThis();
};

void TestBaseClasses::nodeOutlivesObject()
{
    ValDir root(nullptr, QStringLiteral("catalogue"));
    ValDir* node = root.NewDir(QStringLiteral("module"));
    {
        Backed owner(node, true);
        QCOMPARE(owner.GetValDir(), node);
    }
    // After owner is destroyed, the node is still found under its parent and is still its only
    // child.
    QCOMPARE(root.FindDir(QStringLiteral("module")), node);
    QCOMPARE(root.GetChildCount(), 1);

    Backed named(QStringLiteral("fresh"));
    QVERIFY(named.GetValDir());
    QCOMPARE(named.GetValDir()->GetName(), QStringLiteral("fresh"));
    // The test frees the node made from the name itself.
    delete named.GetValDir();
}

void TestBaseClasses::nullNodeIsRecorded()
{
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    // errorlog.txt is written to the current folder, so the current folder is set to the temporary
    // one.
    QDir::setCurrent(dir.path());
    {
        Backed orphan(nullptr, false);
        QCOMPARE(orphan.GetValDir(), nullptr);
    }
    QFile log(QStringLiteral("errorlog.txt"));
    const bool opened = log.open(QIODevice::ReadOnly);
    const QString text = QString::fromUtf8(log.readAll());
    // Restored before any check, since a failing QVERIFY returns at once and would leave the
    // current folder set to one about to be removed.
    QDir::setCurrent(previous);
    QVERIFY(opened);
    QVERIFY(text.startsWith(QStringLiteral("Проверка провалена.\n\tФайл: valdir_based_class.cpp")));
    QVERIFY(tvpCheckFailed());
}

void TestBaseClasses::sharedFromThis()
{
    auto* loose = new Shared;
    QVERIFY_THROWS_EXCEPTION(std::bad_weak_ptr, loose->shared_from_this());
    std::shared_ptr<Shared> owner(loose);
    const auto a = loose->shared_from_this();
    const auto b = loose->shared_from_this();
    QCOMPARE(a.get(), loose);
    // The count is three: owner, a and b.
    QCOMPARE(owner.use_count(), 3L);
    // Neither orders before the other, so a, b and owner share one control block.
    QVERIFY(!(a.owner_before(owner) || owner.owner_before(b)));
}

QTEST_GUILESS_MAIN(TestBaseClasses)
#include "test_base_classes.moc"
