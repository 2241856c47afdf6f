// The program in English shows no Russian of its own: every window the main window opens through
// the commands of its menus, the windows behind their buttons, the main window itself with its
// menus, tool bars and docks (a module and an element chosen) and the 3D view's context menu,
// each widget's texts read as a user sees them (labels, buttons, titles, tab and group titles,
// fields and their hints, list, tree and table cells and their headers, combo box entries, menu
// entries, tool and status tips). Russian may stand only where data stand: what the demo
// content's files hold (the maker's catalogue, the dealer's data, the example project, report
// types, help, tips, the shops' list), the names of files and folders on disk, and what the
// English catalogue itself writes in Russian on purpose (a language's own name).

#include "build_paths.h"
#include "ddval_file.h"
#include "demo_project_fixture.h"
#include "demo_main_window.h"
#include "demo_shops.h"
#include "gl_view.h"
#include "log_widget.h"
#include "main_window_parts.h"
#include "mainwindow.h"
#include "module_instance.h"
#include "program_setup.h"
#include "program_translation.h"
#include "project.h"
#include "scene_editor.h"
#include "settings_keys.h"
#include "tvp_utils.h"
#include "valdir.h"
#include "window_walker.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QDirIterator>
#include <QDockWidget>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSettings>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QToolBox>
#include <QXmlStreamReader>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace english_windows {

const QRegularExpression& Cyrillic()
{
    static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    return cyrillic;
}

// The texts that are data, not the program's: Russian in any language. A shown line is the
// program's own Russian when, with every data text taken out of it, Cyrillic is left.
class DataTexts
{
public:
    // The demo content's files in the program folder, the names on disk below it and in the
    // home folder, and the English catalogue's own Russian.
    void Read(const QString& programFolder)
    {
        QDirIterator files(programFolder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
            QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            Add(files.fileName());
            Add(QFileInfo(files.fileName()).completeBaseName());
            if (!files.fileInfo().isFile())
                continue;
            const QString suffix = files.fileInfo().suffix().toLower();
            if (suffix == QLatin1String("htm") || suffix == QLatin1String("html"))
                ReadHtml(path);
            else if (suffix == QLatin1String("txt"))
                ReadLines(path);
            else if (suffix == QLatin1String("xbel"))
                ReadXml(path);
            else
                ReadTree(path);
        }
        for (const QString& entry : QDir::home().entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            Add(entry);
        ReadEnglishCatalogue();
        m_texts.removeDuplicates();
        // The longest first, so that a name is taken out whole before a word of it.
        std::sort(m_texts.begin(), m_texts.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    }

    // What of the line is the program's own Russian; empty when none is.
    QString ProgramRussian(QString line) const
    {
        if (!line.contains(Cyrillic()))
            return QString();
        for (const QString& text : m_texts) {
            if (line.contains(text))
                line.replace(text, QStringLiteral("\u2026"));
            if (!line.contains(Cyrillic()))
                return QString();
        }
        return line;
    }

    int Count() const { return int(m_texts.size()); }

private:
    void Add(const QString& text)
    {
        const QString trimmed = text.trimmed();
        if (trimmed.contains(Cyrillic()))
            m_texts << trimmed;
    }

    // Each line of a text, and the line on one line as lists and messages show a value.
    void AddLines(const QString& text)
    {
        Add(text);
        Add(tvp::OneLine(text));
        for (const QString& line : text.split(QRegularExpression(QStringLiteral("[\\r\\n\\x{2028}\\x{2029}]"))))
            Add(line);
    }

    // A value tree of the program's format: the text of every value; the names of the maker's
    // catalogue (its folders, modules, materials) and of the dealer's services, which are
    // theirs. The names the program itself gives values and folders are not data.
    void ReadTree(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return;
        const DDValFile::Header header = DDValFile::ParseHeader(file.read(DDValFile::HeaderSize));
        file.close();
        if (!header.HasPrefix())
            return;
        const std::unique_ptr<ValDir> root(DDValFile::Load(path, header.subtype));
        if (!root)
            return;
        const bool catalogue = path.endsWith(QLatin1String(".base"));
        ReadFolder(*root, catalogue);
    }

    void ReadFolder(const ValDir& folder, bool namesAreData)
    {
        const bool services = folder.GetName() == QLatin1String("services");
        for (auto it = folder.GetValues().cbegin(); it != folder.GetValues().cend(); ++it) {
            if (namesAreData || services) {
                Add(it.key());
                Add(tvp::FromWindows1251(it.key()));
            }
            if (it.value().type == ValString) {
                AddLines(it.value().GetString());
                AddLines(tvp::FromWindows1251(it.value().GetString()));
            } else if (it.value().type == ValUnicodeString) {
                AddLines(it.value().GetUnicodeString());
                // A terms table (the dealer's, a report type's) holds its marks and notes with
                // "|" between them.
                if (it.key() == QLatin1String("termsTable"))
                    for (const QString& cell : it.value().GetUnicodeString().split(QLatin1Char('|')))
                        AddLines(cell);
            }
        }
        for (const ValDir* child = folder.GetFirstChildDir(); child; child = child->GetNextSiblingDir()) {
            if (namesAreData) {
                Add(child->GetName());
                Add(tvp::FromWindows1251(child->GetName()));
            }
            ReadFolder(*child, namesAreData);
        }
    }

    void ReadLines(const QString& path)
    {
        for (const QString& line : tvp::ReadLines(path))
            AddLines(line);
    }

    void ReadHtml(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return;
        QTextDocument page;
        page.setHtml(QString::fromUtf8(file.readAll()));
        AddLines(page.toPlainText());
        Add(page.metaInformation(QTextDocument::DocumentTitle));
    }

    void ReadXml(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return;
        QXmlStreamReader xml(&file);
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isCharacters())
                AddLines(xml.text().toString());
            for (const QXmlStreamAttribute& attribute : xml.attributes())
                Add(attribute.value().toString());
        }
    }

    // What the English catalogue writes in Russian on purpose: a language's own name, a keyword
    // of the catalogue's texts.
    void ReadEnglishCatalogue()
    {
        QFile file(fixture::BuildPath(TVP_SOURCE_DIR) + QStringLiteral("/app/translations/tovel_design_en.ts"));
        if (!file.open(QIODevice::ReadOnly))
            return;
        QXmlStreamReader xml(&file);
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("translation"))
                Add(xml.readElementText(QXmlStreamReader::IncludeChildElements));
        }
    }

    QStringList m_texts;
};

// A widget's place in its window for a report: its object names from the window down.
QString PlaceOf(const QWidget* widget, const QWidget* window)
{
    QStringList names;
    for (const QWidget* w = widget; w && w != window; w = w->parentWidget()) {
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            names.prepend(w->objectName());
    }
    if (names.isEmpty())
        names << QString::fromLatin1(widget->metaObject()->className());
    return names.join(QLatin1Char('/'));
}

// Shown once its page is: a widget hidden only as a page of a stack (a tab) counts as shown.
bool IsShown(const QWidget* widget, const QWidget* window)
{
    for (const QWidget* w = widget; w && w != window; w = w->parentWidget()) {
        if (w->isHidden() && !qobject_cast<const QStackedWidget*>(w->parentWidget()))
            return false;
    }
    return true;
}

QString Plain(const QString& text)
{
    return Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
}

// Every text a user sees of a window: (place, text).
class ShownTexts
{
public:
    explicit ShownTexts(QWidget* window)
        : m_window(window)
    {
        Add(QStringLiteral("title"), window->windowTitle());
        QList<QWidget*> widgets = window->findChildren<QWidget*>();
        widgets.prepend(window);
        for (QWidget* widget : std::as_const(widgets)) {
            if (IsShown(widget, window))
                Read(widget);
        }
        if (auto* main = qobject_cast<QMainWindow*>(window))
            for (QAction* action : main->menuBar()->actions())
                ReadAction(action, QStringLiteral("menu"));
    }

    QList<std::pair<QString, QString>> texts;

private:
    void Add(const QString& place, const QString& text)
    {
        if (!text.isEmpty())
            texts.append({ place, text });
    }

    void ReadAction(const QAction* action, const QString& place)
    {
        if (action->isSeparator() || !action->isVisible())
            return;
        const QString where = place + QLatin1Char('/') + action->text();
        Add(where, action->text());
        Add(where + QStringLiteral(" (tip)"), action->toolTip());
        Add(where + QStringLiteral(" (status tip)"), action->statusTip());
        if (action->menu())
            for (const QAction* inner : action->menu()->actions())
                ReadAction(inner, where);
    }

    void Read(QWidget* widget)
    {
        const QString place = PlaceOf(widget, m_window);
        Add(place + QStringLiteral(" (tip)"), widget->toolTip());
        Add(place + QStringLiteral(" (status tip)"), widget->statusTip());
        Add(place + QStringLiteral(" (what's this)"), widget->whatsThis());
        for (const QAction* action : widget->actions())
            ReadAction(action, place);
        if (auto* label = qobject_cast<QLabel*>(widget))
            Add(place, Plain(label->text()));
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            Add(place, button->text());
        if (auto* group = qobject_cast<QGroupBox*>(widget))
            Add(place, group->title());
        if (auto* dock = qobject_cast<QDockWidget*>(widget))
            Add(place, dock->windowTitle());
        if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
            for (int i = 0; i < tabs->count(); ++i) {
                Add(place, tabs->tabText(i));
                Add(place + QStringLiteral(" (tip)"), tabs->tabToolTip(i));
            }
        }
        if (auto* box = qobject_cast<QToolBox*>(widget))
            for (int i = 0; i < box->count(); ++i)
                Add(place, box->itemText(i));
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            Add(place, edit->text());
            Add(place + QStringLiteral(" (placeholder)"), edit->placeholderText());
        }
        if (auto* edit = qobject_cast<QTextEdit*>(widget)) {
            Add(place, edit->toPlainText());
            Add(place + QStringLiteral(" (placeholder)"), edit->placeholderText());
        }
        if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) {
            Add(place, edit->toPlainText());
            Add(place + QStringLiteral(" (placeholder)"), edit->placeholderText());
        }
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget)) {
            Add(place, spin->specialValueText());
            Add(place, spin->text());
        }
        if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            for (int i = 0; i < combo->count(); ++i)
                Add(place, combo->itemText(i));
            Add(place + QStringLiteral(" (placeholder)"), combo->placeholderText());
        }
        if (auto* bar = qobject_cast<QProgressBar*>(widget))
            Add(place, bar->text());
        if (auto* status = qobject_cast<QStatusBar*>(widget))
            Add(place, status->currentMessage());
        if (auto* menu = qobject_cast<QMenu*>(widget)) {
            Add(place, menu->title());
            for (const QAction* action : menu->actions())
                ReadAction(action, place);
        }
        if (auto* header = qobject_cast<QHeaderView*>(widget))
            ReadHeader(header, place);
        else if (auto* view = qobject_cast<QAbstractItemView*>(widget))
            ReadModel(view, place);
    }

    void ReadHeader(const QHeaderView* header, const QString& place)
    {
        const QAbstractItemModel* model = header->model();
        if (!model || header->isHidden())
            return;
        for (int section = 0; section < header->count(); ++section) {
            Add(place, model->headerData(section, header->orientation(), Qt::DisplayRole).toString());
            Add(place + QStringLiteral(" (tip)"), model->headerData(section, header->orientation(), Qt::ToolTipRole).toString());
        }
    }

    // The cells a view shows, and those below them in a tree; what the model has not fetched
    // yet (a folder's files) is not asked for.
    void ReadModel(const QAbstractItemView* view, const QString& place)
    {
        const QAbstractItemModel* model = view->model();
        if (!model)
            return;
        int cells = 0;
        QList<QModelIndex> parents{ view->rootIndex() };
        while (!parents.isEmpty() && cells < MaxCells) {
            const QModelIndex parent = parents.takeLast();
            for (int row = 0; row < model->rowCount(parent) && cells < MaxCells; ++row) {
                for (int column = 0; column < model->columnCount(parent); ++column, ++cells) {
                    const QModelIndex index = model->index(row, column, parent);
                    Add(place, index.data(Qt::DisplayRole).toString());
                    Add(place + QStringLiteral(" (tip)"), index.data(Qt::ToolTipRole).toString());
                    Add(place + QStringLiteral(" (status tip)"), index.data(Qt::StatusTipRole).toString());
                }
                const QModelIndex first = model->index(row, 0, parent);
                if (model->hasChildren(first) && !model->canFetchMore(first))
                    parents << first;
            }
        }
    }

    static constexpr int MaxCells = 50000;
    QWidget* m_window;
};

} // namespace english_windows

using english_windows::DataTexts;

class TestEnglishWindows : public QObject
{
    Q_OBJECT

public:
    static void initMain() { fixture::PrepareWindowTest(QStringLiteral("TovelEnglishWindowsTest")); }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void mainWindow();
    void everyMenuWindow_data();
    void everyMenuWindow();

private:
    // The program's own Russian in a window, each as "window / place: line", added to offences.
    QString Look(QWidget* window, QStringList* offences) const;

    fixture::DemoMainWindow m_demo;
    fixture::LinkSink m_links;
    DataTexts m_data;
};

void TestEnglishWindows::initTestCase()
{
    // English, installed before any window is made, as the program does with English chosen;
    // the log window made before the main window, as the program makes it.
    tvp::InstallTranslations(qApp, tvp::Language::English);
    tvplog = new LogWidget(nullptr, m_demo.folder.Path(QStringLiteral("log.html")));
    QVERIFY2(m_demo.Open(fixture::DemoMainWindow::CatalogueOnly), qPrintable(m_demo.Error()));
    QSettings().setValue(QLatin1String(tvp::keys::Language), int(tvp::Language::English));
    QCOMPARE(tvp::ProgramLanguage(), tvp::Language::English);
    QVERIFY(m_demo.PrepareProjectCommands());
    g_programFolder = QDir(m_demo.folder.Path()).absolutePath() + QLatin1Char('/');
    QString error;
    QVERIFY2(WriteDemoShops(m_demo.folder.Path(), &error), qPrintable(error));
    QVERIFY(m_demo.window->OpenProjectFile(m_demo.folder.Path(QLatin1String(DemoProjectFileName))));
    m_links.TakeLinksAndRefuseServers();
    m_data.Read(m_demo.folder.Path());
    // The catalogue's and the project's Russian among them.
    QVERIFY(m_data.Count() > 100);
    QVERIFY(m_data.ProgramRussian(QStringLiteral("Шкаф двухдверный")).isEmpty());
    QVERIFY(!m_data.ProgramRussian(QStringLiteral("Отменить")).isEmpty());
}

void TestEnglishWindows::cleanupTestCase()
{
    fixture::LinkSink::LetLinksGo();
    if (m_demo.window) {
        m_demo.window->GetProject()->MarkSaved();
        m_demo.Close();
    }
    g_programFolder.clear();
    delete tvplog;
    tvplog = nullptr;
}

QString TestEnglishWindows::Look(QWidget* window, QStringList* offences) const
{
    const english_windows::ShownTexts shown(window);
    int found = 0;
    for (const auto& [place, text] : shown.texts) {
        for (const QString& line : text.split(QRegularExpression(QStringLiteral("[\\r\\n\\x{2028}\\x{2029}]")))) {
            const QString russian = m_data.ProgramRussian(line.trimmed());
            if (russian.isEmpty())
                continue;
            const QString offence = fixture::WindowName(window) + QStringLiteral(" / ") + place + QStringLiteral(": ") + russian;
            if (!offences->contains(offence)) {
                *offences << offence;
                ++found;
            }
        }
    }
    return QStringLiteral(": %1 texts, %2 in Russian").arg(shown.texts.size()).arg(found);
}

void TestEnglishWindows::mainWindow()
{
    // The main window as it opens over the example, then with a module and with an element of it
    // chosen (the docks show them), and the 3D view's context menu over that module.
    MainWindow& w = *m_demo.window;
    GLView* view = w.GetGLView();
    QStringList offences;
    QStringList looked;
    looked << QStringLiteral("as opened") + Look(&w, &offences);

    ModuleInstance* wardrobe = fixture::TopLevel(m_demo.Scene(), QStringLiteral("Cabinets/Wardrobe.module"));
    QVERIFY(wardrobe);
    view->Editor().Select(wardrobe);
    QTest::qWait(50);
    looked << QStringLiteral("a module chosen") + Look(&w, &offences);
    ModuleInstance* door = wardrobe->m_children.value(QStringLiteral("door_right"));
    QVERIFY(door);
    view->Editor().Select(door);
    QTest::qWait(50);
    looked << QStringLiteral("an element chosen") + Look(&w, &offences);

    view->Editor().Select(wardrobe);
    const QPoint at = fixture::PixelShowing(view, wardrobe);
    QVERIFY(at.x() >= 0);
    QMenu* menu = nullptr;
    QTimer::singleShot(0, [&] {
        (void)QTest::qWaitFor([&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr; });
        if (menu) {
            looked << QStringLiteral("the view's context menu") + Look(menu, &offences);
            menu->close();
        }
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, view->mapToGlobal(at));
    QCoreApplication::sendEvent(view, &event);
    QTRY_VERIFY(menu);
    view->Editor().Select(nullptr);

    qInfo().noquote() << "looked at:\n  " + looked.join(QStringLiteral("\n  "));
    for (const QString& offence : std::as_const(offences))
        qWarning().noquote() << offence;
    QVERIFY2(offences.isEmpty(), qPrintable(QStringLiteral("%1 Russian texts of the program").arg(offences.size())));
}

void TestEnglishWindows::everyMenuWindow_data()
{
    QTest::addColumn<QString>("command");
    for (const auto& [name, action] : fixture::MenuCommands(*m_demo.window))
        QTest::newRow(qPrintable(name)) << name;
}

void TestEnglishWindows::everyMenuWindow()
{
    // The command, and the buttons of the program's own windows it opens, as a user presses them.
    QFETCH(QString, command);
    MainWindow& w = *m_demo.window;
    QAction* action = fixture::MenuCommandOf(w, command);
    QVERIFY(action);
    if (!action->isEnabled())
        QSKIP("the command is not offered now");
    QStringList offences;
    fixture::WindowWalker walker([this, &offences](QWidget* window) { return Look(window, &offences); }, 2);
    w.GetProject()->MarkSaved();
    action->trigger();
    walker.Finish();
    qInfo().noquote() << "windows looked at:\n  " + walker.windows.join(QStringLiteral("\n  "));
    for (const QString& offence : std::as_const(offences))
        qWarning().noquote() << offence;
    // The next command finds the window and the example project as before.
    QVERIFY(m_demo.ReturnToProject());
    QVERIFY2(offences.isEmpty(), qPrintable(QStringLiteral("%1 Russian texts of the program").arg(offences.size())));
}

QTEST_MAIN(TestEnglishWindows)
#include "test_english_windows.moc"
