#include "program_setup.h"

#include <QCoreApplication>
#include <QtTest>

// The program's Russian texts, as start-up installs them: the window's own English texts read in
// Russian, and the keys of the shortcuts stay the keys the user presses.
class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { tvp::InstallTranslations(QCoreApplication::instance()); }
    void texts_data();
    void texts();
};

void TestTranslations::texts_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("shown");
    QTest::newRow("menu title") << "MainWindow" << "&File" << "&Файл";
    QTest::newRow("mode action") << "MainWindow" << "Rotate camera" << "Вращать камеру";
    QTest::newRow("title suffix") << "MainWindow" << " - Tovel Desgin" << " - Товел Дизайн";
    QTest::newRow("untitled project") << "MainWindow" << "NewProject" << "Новый проект";
    QTest::newRow("dock title") << "MainWindow" << "Module base" << "База модулей";
    QTest::newRow("Russian source stays") << "MainWindow" << "Экспорт в 1С" << "Экспорт в 1С";
    QTest::newRow("mode key stays Latin") << "MainWindow" << "S" << "S";
    QTest::newRow("redo key stays") << "MainWindow" << "Ctrl+Y" << "Ctrl+Y";
    QTest::newRow("content dock form") << "ModuleContentForm" << "Environment" << "Окружение";
    QTest::newRow("content dock title") << "ModuleContentWindow" << "Selected element" << "Выбранный элемент";
    QTest::newRow("room dialog form") << "DefRoomDialog" << "Room dimensions" << "Размеры комнаты";
    QTest::newRow("project preview label") << "TvpFilePreview" << "Order ID" << "Номер заказа";
    QTest::newRow("tips viewer") << "TipsDialog" << "Information" << "Информация";
    QTest::newRow("update check") << "InitializationProgressDialog" << "Updates checking" << "Проверка обновлений";
}

void TestTranslations::texts()
{
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QString, shown);
    QCOMPARE(QCoreApplication::translate(context.toUtf8().constData(), source.toUtf8().constData()), shown);
}

QTEST_MAIN(TestTranslations)
#include "test_translations.moc"
