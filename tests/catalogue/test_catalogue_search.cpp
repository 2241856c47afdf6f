/*
 * Checks Search against three modules built in init, each row of search_data setting one
 * CatalogueQuery field and listing the file names it must find. init writes the modules with
 * codes, lines, titles and sizes in their Properties, then loads them through CatalogueFolder so
 * that g_modules holds all three. cleanup drops the loaded folders first, then resets program
 * state, then frees the tree.
 */
#include "catalogue_fixture.h"
#include "catalogue_folder.h"
#include "catalogue_search.h"
#include "module.h"

#include <QTest>

#include <memory>

using fixture::AddModule;

class TestCatalogueSearch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void emptyQuery();
    void search_data();
    void search();

private:
    std::unique_ptr<ValDir> m_root;
    std::unique_ptr<CatalogueFolder> m_folders;
};

// Three modules: codes with a comma and a dot, names of several words, lines, sizes in
// millimetres with halves.
void TestCatalogueSearch::init()
{
    fixture::ResetProgramState();
    m_root = std::make_unique<ValDir>(nullptr, QStringLiteral("/"));
    ValDir* modules = m_root->NewDir(QStringLiteral("modules"));
    const auto add = [modules](const char* name, const char* code, const char* line, const char* title, float w,
                         float h, float d) {
        // Width, height and depth go into Properties as floats in millimetres.
        ValDir* properties = AddModule(modules, QString::fromUtf8(name), QString::fromUtf8(code),
            QString::fromUtf8(line), QString::fromUtf8(title))
                                 ->FindDir(QStringLiteral("Properties"));
        properties->SetFloat(QStringLiteral("width"), w);
        properties->SetFloat(QStringLiteral("height"), h);
        properties->SetFloat(QStringLiteral("depth"), d);
    };
    // A depth of 599.5 rounds up to 600, so depthMin 600 finds A. C's width of 450.4 rounds to
    // 450, so widthMax 450 still finds it.
    add("A.module", "ШК-1,5", "Гостиная", "Шкаф платяной угловой", 800.f, 2000.f, 599.5f);
    add("B.module", "ШК-2.0", "Спальня", "Шкаф книжный", 600.f, 1800.f, 400.f);
    add("C.module", "ТБ-7", "Детская", "Тумба прикроватная", 450.4f, 500.f, 400.f);
    m_folders = CatalogueFolder::Load(modules);
    QCOMPARE(g_modules.size(), 3);
}

void TestCatalogueSearch::cleanup()
{
    // Everything read from m_root is released before m_root itself.
    m_folders.reset();
    fixture::ResetProgramState();
    m_root.reset();
}

// A default query is empty, and setting any single field, whether numeric like depthMax or text
// like colour, makes it non-empty.
void TestCatalogueSearch::emptyQuery()
{
    CatalogueQuery query;
    QVERIFY(query.IsEmpty());
    query.depthMax = 1;
    QVERIFY(!query.IsEmpty());
    query = CatalogueQuery();
    query.colour = QStringLiteral("12");
    QVERIFY(!query.IsEmpty());
}

void TestCatalogueSearch::search_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("found");

    // Bounds are inclusive: widthMin 600 finds B at exactly 600, and heightMax 1800 finds B at
    // exactly 1800.
    QTest::newRow("code part, any case") << "code" << "шк" << QStringList { "A.module", "B.module" };
    QTest::newRow("a comma matches a dot") << "code" << "1.5" << QStringList { "A.module" };
    QTest::newRow("a dot matches a comma") << "code" << "2,0" << QStringList { "B.module" };
    QTest::newRow("every keyword in the name") << "keywords" << "шкаф угловой" << QStringList { "A.module" };
    QTest::newRow("a keyword missing") << "keywords" << "шкаф тумба" << QStringList {};
    QTest::newRow("one line word is enough") << "line" << "спальня детская" << QStringList { "B.module", "C.module" };
    QTest::newRow("width from") << "widthMin" << "600" << QStringList { "A.module", "B.module" };
    QTest::newRow("width up to, whole millimetres") << "widthMax" << "450" << QStringList { "C.module" };
    QTest::newRow("half a millimetre rounds up") << "depthMin" << "600" << QStringList { "A.module" };
    QTest::newRow("height up to") << "heightMax" << "1800" << QStringList { "B.module", "C.module" };
}

void TestCatalogueSearch::search()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QStringList, found);

    CatalogueQuery query;
    // Only the one field named by the row is set; a name not listed here leaves the query at its
    // defaults.
    if (field == QLatin1String("code"))
        query.code = value;
    else if (field == QLatin1String("keywords"))
        query.keywords = value;
    else if (field == QLatin1String("line"))
        query.line = value;
    else if (field == QLatin1String("widthMin"))
        query.widthMin = value.toInt();
    else if (field == QLatin1String("widthMax"))
        query.widthMax = value.toInt();
    else if (field == QLatin1String("depthMin"))
        query.depthMin = value.toInt();
    else if (field == QLatin1String("heightMax"))
        query.heightMax = value.toInt();

    QStringList paths;
    // The modules sit directly under modules, so PeekPath gives bare file names such as A.module.
    for (const std::shared_ptr<Module>& module : Search(query))
        paths << module->PeekPath();
    // Sorting makes the comparison independent of the order Search returns.
    paths.sort();
    QCOMPARE(paths, found);
}

QTEST_MAIN(TestCatalogueSearch)
#include "test_catalogue_search.moc"
