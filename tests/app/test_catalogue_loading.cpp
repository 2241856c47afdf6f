// The catalogue loading of the real main window at start: the stages and their log lines, the
// progress range, the root's name, the refusals with and without a box, and the retry through
// the options dialog until a catalogue loads or the user gives up.

#include "base.h"
#include "catalogue_fixture.h"
#include "ddval_file.h"
#include "demo_fixture.h"
#include "demo_main_window.h"
#include "demo_project.h"
#include "docks/explore_base_window.h"
#include "initialization_progress_dialog.h"
#include "log_capture.h"
#include "main_window_parts.h"
#include "mainwindow.h"
#include "modal_answers.h"
#include "options_dialog.h"
#include "program_globals.h"
#include "scene_state.h"
#include "scoped_gl_context.h"
#include "settings_keys.h"
#include "tvp_utils.h"
#include "tvp_utils_widget.h"
#include "valdir.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTest>
#include <QTreeWidget>
#include <QtEndian>

#include <memory>

using tvp::Child;

namespace {

// Returns a ModalAnswers step that expects a QMessageBox, records its title and text joined by '|'
// into seen, and closes it with Return. If the modal is some other widget, the check fails with
// that widget's class name, so an unexpected dialog is named in the failure.
ModalAnswers::Action AnswerBox(QStringList* seen)
{
    return [seen](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY2(box, modal->metaObject()->className());
        *seen << box->windowTitle() + QLatin1Char('|') + box->text();
        QTest::keyClick(box, Qt::Key_Return);
    };
}

// Counts the lines that contain part, not the occurrences. For example, lines {"a b a", "c"} with
// part "a" give 1.
int Count(const QStringList& lines, const QString& part)
{
    int n = 0;
    for (const QString& line : lines)
        n += line.contains(part) ? 1 : 0;
    return n;
}

} // namespace

// QtTest runs these slots in declaration order. The two refusals expect an empty browser tree, and
// only retryUntilLoaded then loads a catalogue into m_window. The damaged-file rows build windows
// of their own, so m_window keeps its state between slots.
class TestCatalogueLoading : public QObject
{
    Q_OBJECT

public:
    // QTEST_MAIN calls initMain before it creates the application object, so this preparation is
    // in place before any widget or setting is touched.
    static void initMain()
    {
        fixture::PrepareWindowTest(QStringLiteral("TovelCatalogueLoadingTest"));
    }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void refusedWithABox();
    void refusedWithoutMaterials();
    void retryUntilLoaded();
    void givingUp();
    void damagedCatalogueTold_data();
    void damagedCatalogueTold();
    void damagedDealerDataTold_data();
    void damagedDealerDataTold();

private:
    // The working folder, made current in initTestCase: demo catalogue, demo project, dealer.info,
    // plus nomaterials.base and damaged.base written by the tests.
    fixture::DemoFolder m_folder;
    // Shared by the first four test slots; destroyed in cleanupTestCase after the scene state is
    // reset.
    std::unique_ptr<MainWindow> m_window;
};

// Settings are cleared first so no catalogue name is left from an earlier run. The window is
// created last, after the folder, the project and the program folder exist.
void TestCatalogueLoading::initTestCase()
{
    QSettings().clear();
    QVERIFY(tvp::IsOpenGlAvailable());
    QVERIFY(m_folder.IsValid() && m_folder.MakeCurrent());
    QVERIFY2(m_folder.WriteContent(), qPrintable(m_folder.Error()));
    QString error;
    QVERIFY2(WriteDemoProject(m_folder.Path(), &error), qPrintable(error));
    // The trailing '/' is kept because the program folder is stored with its separator.
    g_programFolder = m_folder.Path() + QLatin1Char('/');
    // The demo catalogue without its materials, under another name.
    std::unique_ptr<ValDir> tree(DDValFile::Load(m_folder.CataloguePath(), Base::Subtype));
    QVERIFY(tree);
    QVERIFY(tree->FindDir(QStringLiteral("materials")));
    // The materials directory is deleted before saving, which gives refusedWithoutMaterials a
    // catalogue that reads but fails the materials stage.
    delete tree->FindDir(QStringLiteral("materials"));
    QVERIFY(DDValFile::Save(m_folder.Path(QStringLiteral("nomaterials.base")), Base::Subtype, tree.get()));
    m_window = std::make_unique<MainWindow>();
    m_window->SetProgramDir(m_folder.Path());
}

void TestCatalogueLoading::cleanupTestCase()
{
    ResetSceneState();
    m_window.reset();
    QSettings().clear();
}

void TestCatalogueLoading::refusedWithABox()
{
    QStringList boxes;
    LogCapture log;
    ModalAnswers steps({AnswerBox(&boxes)});
    // The name does not exist in the folder, so the load fails before reading and one box is
    // answered.
    QVERIFY(!m_window->LoadBase(m_folder.Path(QStringLiteral("missing.base"))));
    QCOMPARE(boxes, QStringList(QStringLiteral("Error|Не удается загрузить базу ")
                                + m_folder.Path(QStringLiteral("missing.base")) + QStringLiteral(":\nфайл не найден.")));
    // Exactly one "loading" log line for this path: the stage starts once and is not retried.
    QCOMPARE(Count(log.Lines(), QStringLiteral("Загрузка базы \"") + m_folder.Path(QStringLiteral("missing.base"))), 1);
    QCOMPARE(fixture::FolderTreeOf(fixture::BrowserOf(*m_window))->topLevelItemCount(), 0);
}

void TestCatalogueLoading::refusedWithoutMaterials()
{
    // Read, then refused in the materials stage: an error line, no box, no browser tree.
    LogCapture log;
    QVERIFY(!m_window->LoadBase(m_folder.Path(QStringLiteral("nomaterials.base"))));
    QCOMPARE(log.errors,
             QStringList(QStringLiteral("Папка 'materials' не найдена. Материалы не могут быть загружены. Выход.")));
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(fixture::FolderTreeOf(fixture::BrowserOf(*m_window))->topLevelItemCount(), 0);
}

void TestCatalogueLoading::retryUntilLoaded()
{
    // Nothing chosen yet: the program folder's ".base", both boxes, then the options dialog,
    // where the demo catalogue is picked.
    QSettings().setValue(QLatin1String(tvp::keys::CurrentBaseName), QString());
    const std::unique_ptr<ValDir> tree(DDValFile::Load(m_folder.CataloguePath(), Base::Subtype));
    // Counts a directory's values when values is true, otherwise its child directories; a missing
    // directory counts as 0.
    auto count = [&](const char* name, bool values) {
        const ValDir* dir = tree->FindDir(QLatin1String(name));
        if (!dir)
            return 0;
        if (values)
            return int(dir->GetValues().size());
        int n = 0;
        for (const ValDir* child = dir->GetFirstChildDir(); child; child = child->GetNextSiblingDir())
            ++n;
        return n;
    };
    // The progress range grows stage by stage. With 12 texture values, 5 material dirs and 3
    // matconfig dirs the logged ranges are 12, 17 and 20, and the maximum ends at 20.
    const int textures = count("textures", true);
    const int materials = textures + count("materials", false);
    const int total = materials + count("matconfigs", false);

    // Installed as the global dialog so InitBase can move it. The global is cleared right after
    // InitBase, before the unique_ptr deletes the dialog at the end of the slot.
    auto progress = std::make_unique<InitializationProgressDialog>(nullptr, false, ProgramTransferLimits().updateCheck);
    g_initProgressDialog = progress.get();
    QStringList boxes;
    QString baseName = QFileInfo(m_folder.CataloguePath()).completeBaseName();
    LogCapture log;
    // Answered in order: the load box, the "choose another file" box, then the options dialog,
    // where the demo catalogue's base name is picked and OK clicked.
    ModalAnswers steps({AnswerBox(&boxes), AnswerBox(&boxes), [baseName](QWidget* modal) {
                          auto* options = qobject_cast<OptionsDialog*>(modal);
                          QVERIFY(options);
                          QVERIFY(options->IsInitialMode());
                          auto* bases = Child<QComboBox>(options, "baseBox");
                          bases->setCurrentIndex(bases->findText(baseName));
                          QTest::mouseClick(Child<QDialogButtonBox>(options, "buttonBox")->button(QDialogButtonBox::Ok),
                              Qt::LeftButton);
                      }});
    QVERIFY(m_window->InitBase());
    g_initProgressDialog = nullptr;
    // All three steps ran; a step left unanswered would show as a timeout.
    QVERIFY(!steps.TimedOut());
    // With an empty stored name the path is the program folder plus ".base" alone.
    const QString missing = m_folder.Path(QStringLiteral(".base"));
    QCOMPARE(boxes, QStringList({QStringLiteral("Error|Не удается загрузить базу ") + missing
                                     + QStringLiteral(":\nфайл не найден."),
                                 QStringLiteral("Error|Ошибка загрузки базы ") + missing
                                     + QStringLiteral(":\nфайл не найден.\nВыберите другой файл базы.")}));
    QCOMPARE(progress->maximum(), total);
    const QStringList expected = {QStringLiteral("range set with textires: %1").arg(textures),
                                  QStringLiteral("range set with materials: %1").arg(materials),
                                  QStringLiteral("range set with matconfigs: %1").arg(total)};
    QStringList ranges;
    // Only the range warnings, kept in the order they were logged, so their order is compared as
    // well as their values.
    for (const QString& warning : log.warnings)
        if (warning.startsWith(QLatin1String("range set with")))
            ranges << warning;
    QCOMPARE(ranges, expected);
    // One total-files line: the catalogue was read in full exactly once.
    QCOMPARE(Count(log.Lines(), QStringLiteral("Всего файлов загружено: ")), 1);

    // The browser's root shows the catalogue's name; the window is ready and shown.
    QTreeWidget* folders = fixture::FolderTreeOf(fixture::BrowserOf(*m_window));
    QCOMPARE(folders->topLevelItemCount(), 1);
    QCOMPARE(folders->currentItem(), folders->topLevelItem(0));
    // The root name is checked only when the catalogue has one; the empty default skips the
    // comparison.
    const QString rootName = tree->GetString(QStringLiteral("_rootName"), QString());
    if (!rootName.isEmpty())
        QCOMPARE(folders->topLevelItem(0)->text(0), tvp::CatalogueText(rootName));
    QCOMPARE(m_window->statusBar()->currentMessage(), QStringLiteral("Ready"));
    QCOMPARE(m_window->GetProject()->FileName(), QStringLiteral("NewProject"));
    QVERIFY(m_window->isVisible());
    QVERIFY(!m_window->isAnimated());
    QCOMPARE(m_window->corner(Qt::BottomRightCorner), Qt::RightDockWidgetArea);
    // The name picked in the dialog was stored, so the next start loads it without asking.
    QCOMPARE(QSettings().value(QLatin1String(tvp::keys::CurrentBaseName)).toString(), baseName);
}

// The stored name points at no file. Two boxes are answered, then Esc cancels the options dialog,
// so InitBase gives up and returns false.
void TestCatalogueLoading::givingUp()
{
    QSettings().setValue(QLatin1String(tvp::keys::CurrentBaseName), QStringLiteral("missing"));
    QStringList boxes;
    ModalAnswers steps({AnswerBox(&boxes), AnswerBox(&boxes),
                      [](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); }});
    QVERIFY(!m_window->InitBase());
    QVERIFY(!steps.TimedOut());
    QCOMPARE(boxes.size(), 2);
    // Nothing was written by the cancelled dialog.
    QCOMPARE(QSettings().value(QLatin1String(tvp::keys::CurrentBaseName)).toString(), QStringLiteral("missing"));
}

namespace {

// The bytes of file, damaged as named.
QByteArray Damaged(const QString& file, const QString& damage)
{
    // An unreadable source gives an empty array, which damagedCatalogueTold rejects unless the row
    // is "empty".
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray bytes = in.readAll();
    if (damage == QLatin1String("checksum")) {
        // Flips bit 0x10 of byte 28 and leaves the size unchanged.
        bytes[28] = char(bytes.at(28) ^ 0x10);
    } else if (damage == QLatin1String("flipped bit")) {
        // Inside a value's bytes: the file still reads, only its checksum tells.
        const qsizetype at = bytes.lastIndexOf(QByteArray("\0O\0a\0k", 6));
        if (at < 0)
            return QByteArray();
        bytes[at + 1] = char(bytes.at(at + 1) ^ 0x01);
    } else if (damage == QLatin1String("cut short")) {
        // Keeps the first half, for example 500 of 1000 bytes.
        bytes.truncate(bytes.size() / 2);
    } else if (damage == QLatin1String("cut in the header")) {
        // Ten bytes are kept; the row's expected reason names the same count.
        bytes.truncate(10);
    } else if (damage == QLatin1String("empty")) {
        bytes.clear();
    } else if (damage == QLatin1String("too new")) {
        // Writes 7 as a little-endian 32-bit value over bytes 8 to 11.
        qToLittleEndian<qint32>(7, bytes.data() + 8);
    } else if (damage == QLatin1String("not ddval")) {
        // Overwrites the first 5 bytes with a different header. A damage name matched by no branch
        // returns the bytes unchanged.
        bytes.replace(0, 5, QByteArray("PK\x03\x04\x00", 5));
    }
    return bytes;
}

// True only when the file opens and every byte is written. WriteOnly truncates first, so an empty
// array leaves an empty file and returns true.
bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
}

} // namespace

// The rows with loads true still load but warn in their box; every other row is refused. All rows
// expect exactly one box.
void TestCatalogueLoading::damagedCatalogueTold_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<bool>("loads");
    QTest::addColumn<QString>("reason");
    const QString mismatch = QStringLiteral("файл повреждён: размер или контрольная сумма");
    QTest::newRow("checksum") << "checksum" << true << mismatch;
    QTest::newRow("a flipped bit in a value") << "flipped bit" << true << mismatch;
    QTest::newRow("cut short") << "cut short" << false
                               << QStringLiteral("файл повреждён: он обрезан, данные обрываются раньше конца");
    QTest::newRow("cut in the header") << "cut in the header" << false
                                       << QStringLiteral("файл повреждён: он обрезан на 10-м байте");
    QTest::newRow("empty") << "empty" << false << QStringLiteral("файл пуст");
    QTest::newRow("not the program's file") << "not ddval" << false << QStringLiteral("заголовок не распознан");
    QTest::newRow("too new") << "too new" << false << QStringLiteral("более новой версией программы");
}

void TestCatalogueLoading::damagedCatalogueTold()
{
    QFETCH(QString, damage);
    QFETCH(bool, loads);
    QFETCH(QString, reason);
    const QByteArray bytes = Damaged(m_folder.CataloguePath(), damage);
    QVERIFY(!bytes.isEmpty() || damage == QLatin1String("empty"));
    const QString path = m_folder.Path(QStringLiteral("damaged.base"));
    QVERIFY(WriteBytes(path, bytes));

    QStringList boxes;
    LogCapture log;
    // A fresh window per row, so a catalogue loaded by an earlier row cannot leak into this one.
    auto window = std::make_unique<MainWindow>();
    window->SetProgramDir(m_folder.Path());
    ModalAnswers steps({AnswerBox(&boxes)});
    QCOMPARE(window->LoadBase(path), loads);
    // Waits until the box has been answered, since it may come after LoadBase returns.
    QTRY_VERIFY(steps.Done());
    QCOMPARE(boxes.size(), 1);
    // Which file, and what is wrong with it.
    QVERIFY2(boxes.first().contains(path + QStringLiteral(":\n")) && boxes.first().contains(reason),
             qPrintable(boxes.first()));
    if (loads)
        QVERIFY(boxes.first().contains(QStringLiteral("Получите исправный файл базы")));
    // Scene state is reset, the window destroyed, then the loaded catalogue cleared, so the next
    // row starts with nothing loaded.
    ResetSceneState();
    window.reset();
    Base::ClearLoaded();
}

void TestCatalogueLoading::damagedDealerDataTold_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("reason");
    QTest::newRow("checksum") << "checksum" << QStringLiteral("контрольная сумма");
    QTest::newRow("cut short") << "cut short" << QStringLiteral("файл повреждён: он обрезан, данные обрываются");
    QTest::newRow("cut in the header") << "cut in the header" << QStringLiteral("файл повреждён: он обрезан на 10-м байте");
    QTest::newRow("empty") << "empty" << QStringLiteral("файл пуст");
}

void TestCatalogueLoading::damagedDealerDataTold()
{
    QFETCH(QString, damage);
    QFETCH(QString, reason);
    const QString dealer = m_folder.Path(QStringLiteral("dealer.info"));
    QFile sound(dealer);
    QVERIFY(sound.open(QIODevice::ReadOnly));
    // The intact bytes are kept so they can be written back once the window is gone.
    const QByteArray good = sound.readAll();
    sound.close();
    QVERIFY(WriteBytes(dealer, Damaged(dealer, damage)));
    QSettings().setValue(QLatin1String(tvp::keys::CurrentBaseName),
                         QFileInfo(m_folder.CataloguePath()).completeBaseName());

    QStringList boxes;
    bool loaded = false;
    {
        LogCapture log;
        auto window = std::make_unique<MainWindow>();
        window->SetProgramDir(m_folder.Path());
        ModalAnswers steps({AnswerBox(&boxes)});
        // The catalogue itself is intact, so InitBase is expected to succeed despite the damaged
        // dealer data.
        loaded = window->InitBase();
        QTRY_VERIFY(steps.Done());
        ResetSceneState();
    }
    // Restored before the checks below, so a failing check still leaves dealer.info intact for the
    // next row.
    QVERIFY(WriteBytes(dealer, good));
    Base::ClearLoaded();
    QVERIFY(loaded);
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.first().startsWith(QStringLiteral("Данные дилера|Данные дилера ")) && boxes.first().contains(dealer)
                 && boxes.first().contains(reason),
             qPrintable(boxes.first()));
}

// Creates the application, calls initMain, then runs the slots in declaration order.
QTEST_MAIN(TestCatalogueLoading)
#include "test_catalogue_loading.moc"
