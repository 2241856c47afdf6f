// Pastes into every editable text field of every window of the program, as a user brings text in:
// a middle click, Shift+Insert, Ctrl+V, a drop and the context menu, with nothing in the clipboard
// and the X selection (nobody owns them), an image, and a megabyte of text. The windows are opened
// through the real menus of the main window and the buttons of the windows they open; the fields
// are found by class. None of it may crash the program or change a field.

#include "demo_main_window.h"
#include "demo_shops.h"
#include "log_capture.h"
#include "mainwindow.h"
#include "project.h"
#include "program_globals.h"
#include "settings_keys.h"
#include "text_field_guard_widget.h"
#include "text_field_paste.h"
#include "window_walker.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QSettings>
#include <QSpinBox>
#include <QToolTip>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {

// How far the walk goes from a menu command: its window, the windows of that window's buttons,
// and theirs.
constexpr int WalkDepth = 3;

// Pastes into every field of the windows a command opens, and reports what went wrong.
class Paster
{
public:
    // Pastes into the fields of a window, said as a note for the list of windows walked.
    QString PasteIntoFields(QWidget* window)
    {
        const QPointer<QWidget> target(window);
        const QList<QWidget*> found = fixture::EditableTextFields(window);
        for (QWidget* field : found) {
            if (!target)
                break;
            PasteIntoField(window, field);
        }
        return QStringLiteral(": %1 fields").arg(found.size());
    }

    QStringList failures;
    int fields = 0;

private:
    void PasteIntoField(QWidget* window, QWidget* field)
    {
        const QPointer<QWidget> target(field);
        const QString name = fixture::WindowName(window) + QStringLiteral(" / ")
            + (field->objectName().isEmpty() ? QString::fromLatin1(field->metaObject()->className())
                                             : field->objectName());
        fixture::RevealField(field);
        ++fields;
        for (const fixture::PasteData data : fixture::RefusedData) {
            for (const fixture::PasteWay way : fixture::EveryPasteWay) {
                if (!target || !target->isEnabled())
                    return;
                const QString before = fixture::FieldText(field);
                const bool made = fixture::PasteInto(field, way, data);
                if (!target)
                    return;
                const QString what = fixture::PasteDataName(data) + QStringLiteral(" by ") + fixture::PasteWayName(way);
                // The context menu of a disabled or hidden field offers nothing to choose.
                if (!made && way != fixture::PasteWay::ContextMenu)
                    failures << name + QStringLiteral(": could not paste ") + what;
                if (fixture::FieldText(field) != before)
                    failures << name + QStringLiteral(": changed by ") + what;
            }
        }
    }
};

} // namespace

class TestTextFieldPaste : public QObject
{
    Q_OBJECT

public:
    static void initMain() { fixture::PrepareWindowTest(QStringLiteral("TovelTextFieldPasteTest")); }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyWindow_data();
    void everyWindow();
    void textStillComesIn_data();
    void textStillComesIn();

private:
    QString DemoProjectPath() const { return m_demo.folder.Path(QLatin1String(DemoProjectFileName)); }

    fixture::DemoMainWindow m_demo;
    fixture::LinkSink m_links;
};

void TestTextFieldPaste::initTestCase()
{
    QVERIFY2(QGuiApplication::clipboard()->supportsSelection(), "runs on X, where the selection is pasted");
    QVERIFY2(m_demo.Open(fixture::DemoMainWindow::CatalogueOnly), qPrintable(m_demo.Error()));
    QVERIFY(m_demo.PrepareProjectCommands());
    // The demo folder is the program's, as the program's own folder is at its start: a file
    // dialog that changes the current folder leaves the report types where they are.
    g_programFolder = QDir(m_demo.folder.Path()).absolutePath() + QLatin1Char('/');
    QString error;
    QVERIFY2(WriteDemoShops(m_demo.folder.Path(), &error), qPrintable(error));
    QVERIFY(m_demo.window->OpenProjectFile(DemoProjectPath()));
    m_links.TakeLinksAndRefuseServers();
}

void TestTextFieldPaste::cleanupTestCase()
{
    fixture::LinkSink::LetLinksGo();
    if (m_demo.window) {
        m_demo.window->GetProject()->MarkSaved();
        m_demo.Close();
    }
    g_programFolder.clear();
}

void TestTextFieldPaste::everyWindow_data()
{
    QTest::addColumn<QString>("command");
    // The windows split over the parts of a run.
    int number = 0;
    if (fixture::InShard(number++))
        QTest::newRow("main window") << QString();
    for (const auto& [name, action] : fixture::MenuCommands(*m_demo.window)) {
        if (fixture::InShard(number++))
            QTest::newRow(qPrintable(name)) << name;
    }
}

void TestTextFieldPaste::everyWindow()
{
    QFETCH(QString, command);
    MainWindow& w = *m_demo.window;
    Paster paster;
    fixture::WindowWalker walker([&paster](QWidget* window) { return paster.PasteIntoFields(window); }, WalkDepth);
    if (command.isEmpty()) {
        walker.windows << fixture::WindowName(&w) + paster.PasteIntoFields(&w);
        QVERIFY(paster.fields > 0);
    } else {
        QAction* action = fixture::MenuCommandOf(w, command);
        QVERIFY(action);
        if (!action->isEnabled())
            QSKIP("the command is not offered now");
        w.GetProject()->MarkSaved();
        action->trigger();
        walker.Finish();
    }
    qInfo().noquote() << QStringLiteral("%1 fields in:\n  ").arg(paster.fields)
            + walker.windows.join(QStringLiteral("\n  "));
    for (const QString& failure : std::as_const(paster.failures))
        qWarning().noquote() << failure;
    // The next command finds the window and the example project as before.
    QVERIFY(m_demo.ReturnToProject());
    QVERIFY2(paster.failures.isEmpty(), qPrintable(QStringLiteral("%1 pastes went wrong").arg(paster.failures.size())));
}

void TestTextFieldPaste::textStillComesIn_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("way");
    int number = 0;
    for (const char* kind : { "line", "text", "rich text", "plain text", "combo box" }) {
        for (const fixture::PasteWay way : fixture::EveryPasteWay) {
            if (fixture::InShard(number++))
                QTest::addRow("%s, %s", kind, qPrintable(fixture::PasteWayName(way)))
                    << QString::fromLatin1(kind) << int(way);
        }
    }
}

void TestTextFieldPaste::textStillComesIn()
{
    // A line of text comes in every way into every kind of field; a megabyte is refused and told.
    QFETCH(QString, kind);
    QFETCH(int, way);
    QDialog window(m_demo.window.get());
    auto* layout = new QVBoxLayout(&window);
    QWidget* field = nullptr;
    if (kind == QLatin1String("line")) {
        field = new QLineEdit;
    } else if (kind == QLatin1String("text") || kind == QLatin1String("rich text")) {
        auto* text = new QTextEdit;
        text->setAcceptRichText(kind != QLatin1String("text"));
        field = text;
    } else if (kind == QLatin1String("plain text")) {
        field = new QPlainTextEdit;
    } else {
        auto* combo = new QComboBox;
        combo->setEditable(true);
        layout->addWidget(combo);
        field = combo->lineEdit();
    }
    if (!field->parentWidget())
        layout->addWidget(field);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(ActivateAndWait(&window));

    QVERIFY(fixture::PasteInto(field, fixture::PasteWay(way), fixture::PasteData::Text));
    QTRY_COMPARE(fixture::FieldText(field).trimmed(), fixture::PastedLine);

    LogCapture log;
    QVERIFY(fixture::PasteInto(field, fixture::PasteWay(way), fixture::PasteData::Megabyte));
    QCOMPARE(fixture::FieldText(field).trimmed(), fixture::PastedLine);
    // A drag of it is refused as it enters, as anything a field does not take; a paste is told in
    // the log and beside the field (there at once where no menu hands the focus back).
    if (fixture::PasteWay(way) == fixture::PasteWay::Drop)
        return;
    const QString told = QStringLiteral("Текст не вставлен: в нём %1 знаков, а вставить за раз можно не больше %2.")
                             .arg(fixture::MegabyteOfText().size())
                             .arg(tvp::MaxInsertedText);
    QTRY_VERIFY2(log.infos.contains(told), qPrintable(log.infos.join(QLatin1Char('\n'))));
    if (fixture::PasteWay(way) != fixture::PasteWay::ContextMenu)
        QCOMPARE(QToolTip::text(), told);
    QToolTip::hideText();

    // A line field takes no more than its bound: what a paste brings past it is cut there, and
    // the user told how much; a drop of it is refused, told as well.
    auto* line = qobject_cast<QLineEdit*>(field);
    if (!line)
        return;
    const int room = 10;
    line->setText(QStringLiteral("ab"));
    line->setCursorPosition(1);
    line->setMaxLength(2 + room);
    const bool dropped = fixture::PasteWay(way) == fixture::PasteWay::Drop;
    // A drop is judged as it enters: one past the room never comes to the field.
    QVERIFY(fixture::PasteInto(field, fixture::PasteWay(way), fixture::PasteData::Text) || dropped);
    if (dropped) {
        QCOMPARE(line->text(), QStringLiteral("ab"));
        return;
    }
    const qsizetype pasted = fixture::PastedLine.size();
    const QString cut = QStringLiteral("Вставлено знаков: %1 из %2; остальные %3 не вставлены: поле вмещает не больше %4 знаков.")
                            .arg(room)
                            .arg(pasted)
                            .arg(pasted - room)
                            .arg(2 + room);
    QTRY_VERIFY2(log.infos.contains(cut), qPrintable(log.infos.join(QLatin1Char('\n'))));
    QCOMPARE(line->text().size(), 2 + room);
    QVERIFY2(line->text().contains(fixture::PastedLine.left(room)), qPrintable(line->text()));
    QToolTip::hideText();
}

QTEST_MAIN(TestTextFieldPaste)
#include "test_text_field_paste.moc"
