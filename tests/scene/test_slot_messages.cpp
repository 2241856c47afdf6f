#include "scene_fixture.h"

#include "notice_recorder.h"
#include "log_capture.h"

#include "module.h"
#include "module_instance.h"
#include "scene_manager.h"
#include "valdir.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace scene_fixture;

// The "MESSAGE" commands of slot scripts, on the fixture's cabinet, whose slots come in the order
// "дверь", "полка", "свет", "скрытая". The door's script is "MESSAGE OnMount "Петли в комплекте""
// unless a row gives it another; every script is stored as Windows-1251 bytes, as the catalogue
// holds it.
class TestSlotMessages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void messages_data();
    void messages();
    void shownAfterTheAction();

private:
    // "slot=script|slot=script", then the cabinet placed with its standard elements.
    ModuleInstance* PlaceCabinet(const QString& scripts);

    QTemporaryDir m_dir;
    std::unique_ptr<SceneCatalogue> m_catalogue;
    std::unique_ptr<SceneManager> m_scene;
    std::unique_ptr<NoticeRecorder> m_hooks;
};

void TestSlotMessages::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QDir::setCurrent(m_dir.path());
}

void TestSlotMessages::init()
{
    m_catalogue = std::make_unique<SceneCatalogue>();
    m_scene = std::make_unique<SceneManager>();
    m_hooks = std::make_unique<NoticeRecorder>(*m_scene);
}

void TestSlotMessages::cleanup()
{
    m_hooks.reset();
    m_scene.reset();
    m_catalogue.reset();
    // Nothing left over for the next row.
    QCoreApplication::sendPostedEvents();
}

ModuleInstance* TestSlotMessages::PlaceCabinet(const QString& scripts)
{
    ValDir* slotEntries = m_catalogue->GetModulesFolder()
                              ->FindDir(QStringLiteral("Корпуса"))
                              ->FindDir(QStringLiteral("Шкаф.module"))
                              ->FindDir(QStringLiteral("Slots"));
    for (const QString& entry : scripts.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        ValDir* slot = slotEntries->FindDir(entry.section(QLatin1Char('='), 0, 0));
        if (!slot)
            return nullptr;
        SetText(slot, QStringLiteral("m_script"), entry.section(QLatin1Char('='), 1));
    }
    // The slots are read again at the next load.
    SceneCatalogue::Get(CabinetPath)->Unload();
    LogCapture quiet;
    return new ModuleInstance(*m_scene, SceneCatalogue::Get(CabinetPath),
        m_catalogue->CatalogueConfig(CabinetPath, QStringLiteral("Стандарт")), Mat34::Identity);
}

void TestSlotMessages::messages_data()
{
    QTest::addColumn<QString>("scripts");
    QTest::addColumn<int>("event");
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("error");

    const int mount = ModuleInstance::OnMount;
    const int unmount = ModuleInstance::OnUnmount;
    QTest::newRow("mounting the door sends its message")
        << "" << mount << "дверь" << QStringList { "Петли в комплекте" } << "";
    QTest::newRow("removing the door sends nothing") << "" << unmount << "дверь" << QStringList() << "";
    QTest::newRow("mounting into another slot sends nothing") << "" << mount << "полка" << QStringList() << "";
    QTest::newRow("a slot the module lacks sends nothing") << "" << mount << "нет" << QStringList() << "";
    QTest::newRow("several messages of one slot in script order")
        << "полка=MESSAGE OnUnmount \"Снимите полку\"; MESSAGE OnMount \"не это\"; MESSAGE OnUnmount \"Проверьте "
           "крепёж\""
        << unmount << "полка" << QStringList { "Снимите полку", "Проверьте крепёж" } << "";
    QTest::newRow("four tokens in an earlier slot stop everything")
        << "дверь=MESSAGE OnMount \"a\" \"b\"|полка=MESSAGE OnMount \"Полка\"" << mount << "полка" << QStringList()
        << "Неверный синтаксис в скрипте слота \"дверь\" в модуле \"Корпуса/Шкаф.module\". 'MESSAGE OnMount \"a\" "
           "\"b\"' - команда требует 3 аргументов.";
    QTest::newRow("a message before a short command is sent")
        << "полка=MESSAGE OnMount \"первое\"; MESSAGE OnMount" << mount << "полка" << QStringList { "первое" }
        << " - команда требует 3 аргументов.";
    QTest::newRow("an unknown event in a later slot, after the door's message")
        << "свет=MESSAGE OnOpen \"x\"" << mount << "дверь" << QStringList { "Петли в комплекте" }
        << "Неверный синтаксис в скрипте слота \"свет\" в модуле \"Корпуса/Шкаф.module\". 'MESSAGE OnOpen \"x\"' - "
           "неизвестное событие OnOpen.";
    QTest::newRow("other commands are no concern of messages")
        << "полка=OLMA_SectionFiler 1 2; MESSAGE OnMount \"после\"" << mount << "полка" << QStringList { "после" }
        << "";
    QTest::newRow("markup reaches the user as written")
        << "полка=MESSAGE OnMount \"<b>Важно</b> & <i>нет</i>\"" << mount << "полка"
        << QStringList { "<b>Важно</b> & <i>нет</i>" } << "";
}

void TestSlotMessages::messages()
{
    QFETCH(QString, scripts);
    QFETCH(int, event);
    QFETCH(QString, slot);
    QFETCH(QStringList, shown);
    QFETCH(QString, error);

    ModuleInstance* cabinet = PlaceCabinet(scripts);
    QVERIFY(cabinet);
    LogCapture log;
    cabinet->RunSlotMessageScript(event, slot);
    QVERIFY(m_hooks->messages.isEmpty());
    QCoreApplication::sendPostedEvents();

    QCOMPARE(m_hooks->MessageTexts(), shown);
    for (const NoticeRecorder::Message& message : std::as_const(m_hooks->messages)) {
        QCOMPARE(message.id, 200);
        QCOMPARE(message.caption, QStringLiteral("Внимание!"));
        QCOMPARE(message.format, Qt::PlainText);
    }
    if (error.isEmpty()) {
        QCOMPARE(log.Problems(), 0);
    } else {
        QCOMPARE(log.errors.size(), 1);
        QVERIFY2(log.errors.at(0).contains(error), qPrintable(log.errors.at(0)));
        QCOMPARE(log.warnings.size(), 0);
        // A command of the wrong length is listed token by token.
        if (error.contains(QStringLiteral("аргументов")))
            QVERIFY(log.Has(QStringLiteral("argList")));
    }
}

void TestSlotMessages::shownAfterTheAction()
{
    ModuleInstance* cabinet = PlaceCabinet(QStringLiteral("полка=MESSAGE OnUnmount \"Полка снята\""));
    QVERIFY(cabinet);
    // A drop that mounts the door, then a delete of the shelf: each message is posted as its
    // action runs and shown only once control is back in the event loop, in the order raised.
    auto action = [&](int event, const QString& slot) {
        cabinet->RunSlotMessageScript(event, slot);
        m_hooks->events << QStringLiteral("action done");
    };
    action(ModuleInstance::OnMount, QStringLiteral("дверь"));
    action(ModuleInstance::OnUnmount, QStringLiteral("полка"));
    QCoreApplication::sendPostedEvents();
    QCOMPARE(m_hooks->events,
        QStringList({ "action done", "action done", "message Петли в комплекте", "message Полка снята" }));

    // A window that went before the event loop got there is not called.
    m_hooks->Clear();
    action(ModuleInstance::OnMount, QStringLiteral("дверь"));
    const QStringList before = m_hooks->events;
    m_hooks.reset();
    QCoreApplication::sendPostedEvents();
    QCOMPARE(before, QStringList { "action done" });
}

QTEST_MAIN(TestSlotMessages)
#include "test_slot_messages.moc"
