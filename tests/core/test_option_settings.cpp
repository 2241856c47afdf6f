/*
 * Checks the two readers of group "options": with no keys they give shadow quality 3 and show the
 * room dialog, and they also accept typed values or the strings an INI file holds. The setter for
 * the dialog flag must write its key at once. initTestCase names the application so every
 * default-constructed QSettings here opens the same store. cleanup wipes that store after each
 * row, so no row sees another's keys.
 */
#include "options_settings.h"
#include "program_globals.h"

#include <QCoreApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

// The two settings of group "options" that the room and the window read.
class TestOptionSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void optionSettings_data();
    void optionSettings();
};

void TestOptionSettings::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    // These names, set once before any row runs, pick the store that each bare QSettings() below
    // opens.
    QCoreApplication::setOrganizationName(QStringLiteral("Tovel"));
    QCoreApplication::setApplicationName(QStringLiteral("TovelFurnitureDesignerTest"));
}

void TestOptionSettings::cleanup()
{
    ResetCoreState();
    // Clearing after every row makes the next row start from unset keys.
    QSettings().clear();
}

void TestOptionSettings::optionSettings_data()
{
    QTest::addColumn<QVariant>("shadowQuality");
    QTest::addColumn<QVariant>("showRoomDialog");
    QTest::addColumn<int>("expectedQuality");
    QTest::addColumn<bool>("expectedShow");

    // An invalid QVariant means the key is never written, so this row reads the defaults.
    QTest::newRow("unset: large shadows, the room dialog offered") << QVariant() << QVariant() << 3 << true;
    QTest::newRow("shadows off, the dialog declined") << QVariant(0) << QVariant(false) << 0 << false;
    // Text values "1" and "true" must convert just as typed ones do.
    QTest::newRow("as an INI file stores them")
        << QVariant(QStringLiteral("1")) << QVariant(QStringLiteral("true")) << 1 << true;
}

void TestOptionSettings::optionSettings()
{
    QFETCH(QVariant, shadowQuality);
    QFETCH(QVariant, showRoomDialog);
    QFETCH(int, expectedQuality);
    QFETCH(bool, expectedShow);

    QSettings settings;
    // Only valid variants are stored; invalid ones leave the key absent rather than writing a null
    // value.
    if (shadowQuality.isValid())
        settings.setValue(QStringLiteral("options/shadowQuality"), shadowQuality);
    if (showRoomDialog.isValid())
        settings.setValue(QStringLiteral("options/showDefRoomDialogAtCreatingNewProject"), showRoomDialog);
    QCOMPARE(tvp::GetShadowQualitySetting(), expectedQuality);
    QCOMPARE(tvp::GetShowDefRoomDialogSetting(), expectedShow);

    // The room dialog's check box writes its key at once.
    tvp::SetShowDefRoomDialogSetting(!expectedShow);
    // A fresh QSettings must already see the flipped value, and the getter must agree with it.
    QCOMPARE(
        QSettings().value(QStringLiteral("options/showDefRoomDialogAtCreatingNewProject")).toBool(), !expectedShow);
    QCOMPARE(tvp::GetShowDefRoomDialogSetting(), !expectedShow);
}

QTEST_MAIN(TestOptionSettings)
#include "test_option_settings.moc"
