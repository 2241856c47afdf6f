#include "options_settings.h"
#include "program_globals.h"

#include <QCoreApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

// The hooks through which the libraries reach the main window, and the two
// settings of group "options" that the room and the window read.
class TestAppHooks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void unsetHooksDoNothing();
    void resetEmptiesEveryHook();
    void optionSettings_data();
    void optionSettings();
};

void TestAppHooks::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("Tovel"));
    QCoreApplication::setApplicationName(QStringLiteral("TovelFurnitureDesignerTest"));
}

void TestAppHooks::cleanup()
{
    ResetCoreState();
    QSettings().clear();
}

void TestAppHooks::unsetHooksDoNothing()
{
    // As in a test or a tool: no window and no view, and no call may fail for it.
    tvp::SetModified();
    tvp::EmitDisplayAfterScriptInfo(200, QStringLiteral("caption"), QStringLiteral("text"), Qt::PlainText);
    tvp::ShowStatusText(QStringLiteral("status"));
    QCoreApplication::sendPostedEvents();

    // A message raised while no window listened is not kept for one that comes later.
    int shown = 0;
    tvp::EmitDisplayAfterScriptInfo(200, QString(), QStringLiteral("early"), Qt::PlainText);
    g_appHooks.window.displayAfterScriptInfo = [&](int, const QString&, const QString&, Qt::TextFormat) { ++shown; };
    QCoreApplication::sendPostedEvents();
    QCOMPARE(shown, 0);
}

void TestAppHooks::resetEmptiesEveryHook()
{
    int calls = 0;
    g_appHooks.project.setModified = [&]() { ++calls; };
    g_appHooks.window.displayAfterScriptInfo = [&](int, const QString&, const QString&, Qt::TextFormat) { ++calls; };
    g_appHooks.window.showStatusText = [&](const QString&) { ++calls; };

    ResetCoreState();
    QVERIFY(!g_appHooks.project.setModified && !g_appHooks.window.displayAfterScriptInfo
        && !g_appHooks.window.showStatusText);
    tvp::SetModified();
    tvp::EmitDisplayAfterScriptInfo(200, QString(), QString(), Qt::PlainText);
    tvp::ShowStatusText(QString());
    QCoreApplication::sendPostedEvents();
    QCOMPARE(calls, 0);
}

void TestAppHooks::optionSettings_data()
{
    QTest::addColumn<QVariant>("shadowQuality");
    QTest::addColumn<QVariant>("showRoomDialog");
    QTest::addColumn<int>("expectedQuality");
    QTest::addColumn<bool>("expectedShow");

    QTest::newRow("unset: large shadows, the room dialog offered") << QVariant() << QVariant() << 3 << true;
    QTest::newRow("shadows off, the dialog declined") << QVariant(0) << QVariant(false) << 0 << false;
    QTest::newRow("as an INI file stores them")
        << QVariant(QStringLiteral("1")) << QVariant(QStringLiteral("true")) << 1 << true;
}

void TestAppHooks::optionSettings()
{
    QFETCH(QVariant, shadowQuality);
    QFETCH(QVariant, showRoomDialog);
    QFETCH(int, expectedQuality);
    QFETCH(bool, expectedShow);

    QSettings settings;
    if (shadowQuality.isValid())
        settings.setValue(QStringLiteral("options/shadowQuality"), shadowQuality);
    if (showRoomDialog.isValid())
        settings.setValue(QStringLiteral("options/showDefRoomDialogAtCreatingNewProject"), showRoomDialog);
    QCOMPARE(tvp::GetShadowQualitySetting(), expectedQuality);
    QCOMPARE(tvp::GetShowDefRoomDialogSetting(), expectedShow);

    // The room dialog's check box writes its key at once.
    tvp::SetShowDefRoomDialogSetting(!expectedShow);
    QCOMPARE(
        QSettings().value(QStringLiteral("options/showDefRoomDialogAtCreatingNewProject")).toBool(), !expectedShow);
    QCOMPARE(tvp::GetShowDefRoomDialogSetting(), !expectedShow);
}

QTEST_MAIN(TestAppHooks)
#include "test_app_hooks.moc"
