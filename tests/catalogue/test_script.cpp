/*
 * Checks how Script splits catalogue text into commands of tokens, and how BottomHeightRule reads
 * and applies one such command. Each row of parse_data gives a text and its expected commands, and
 * parse compares the kept text, the command count and every command in turn. The lookup, copy and
 * out-of-range tests use the same Script calls on fixed texts. For the rule, FindCommand hands the
 * command to BottomHeightRule::Parse, which returns an error text, empty on success; only then are
 * the parsed fields compared. Holds is checked on both sides of the height, and at the height
 * itself.
 */
#include "bottom_height_rule.h"
#include "catalogue_fixture.h"
#include "script.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using Commands = QList<QStringList>;

class TestScript : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void parse_data();
    void parse();
    void lookup();
    void reparseAndCopy();
    void getCommandOutOfRange();
    void cyrillicMessage();
    void bottomHeightRule_data();
    void bottomHeightRule();
    void bottomHeightHolds_data();
    void bottomHeightHolds();

private:
    QTemporaryDir m_dir;
};

void TestScript::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Soft-check records go to the current folder, so the run points it at its own temporary
    // folder before anything is recorded.
    QDir::setCurrent(m_dir.path());
}

void TestScript::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Commands>("commands");

    QTest::newRow("single word") << "nocollisions" << Commands { { "nocollisions" } };
    QTest::newRow("quoted text keeps its blanks") << "MESSAGE OnMount \"order the handles apart\""
                                                  << Commands { { "MESSAGE", "OnMount", "order the handles apart" } };
    QTest::newRow("statements split at semicolons") << "a b; c d" << Commands { { "a", "b" }, { "c", "d" } };
    // Statements with no tokens are dropped, so separators or blanks alone give no commands at
    // all.
    QTest::newRow("only separators") << ";;" << Commands {};
    QTest::newRow("only a blank") << " " << Commands {};
    QTest::newRow("empty") << "" << Commands {};
    QTest::newRow("tabs and line breaks separate") << "a\tb\r\nc" << Commands { { "a", "b", "c" } };
    // An empty pair of quotes still yields a token, so x "" y gives three tokens, the middle one
    // empty.
    QTest::newRow("empty quoted token is kept") << "x \"\" y" << Commands { { "x", "", "y" } };
    QTest::newRow("adjacent quotes at the start") << "\"\"" << Commands { { "" } };
    // A quote opens quoted text only at the start of a token; inside a word it is dropped, and the
    // two halves join into xy.
    QTest::newRow("quotes inside a word are dropped") << "x\"\"y" << Commands { { "xy" } };
    // Traced: ab, then a quote that is dropped, then c; the blank still separates, so the tokens
    // are abc and d.
    QTest::newRow("quote after a word does not open one") << "ab\"c d\"" << Commands { { "abc", "d" } };
    QTest::newRow("quote closes without a blank") << "\"a b\"c" << Commands { { "a b", "c" } };
    // An unclosed quote ends with its statement at the semicolon, and the next statement parses as
    // usual.
    QTest::newRow("open quote ends with its statement")
        << "MESSAGE OnMount \"never closed; next one"
        << Commands { { "MESSAGE", "OnMount", "never closed" }, { "next", "one" } };
    // The semicolon ends a statement even inside quotes, so "a;b" gives two commands of one token
    // each.
    QTest::newRow("semicolon splits inside quotes") << "\"a;b\"" << Commands { { "a" }, { "b" } };
    QTest::newRow("open quote at the very end") << "x \"" << Commands { { "x", "" } };
    // U+00A0 counts as a blank, like a space, tab or line break.
    QTest::newRow("non-breaking space separates") << QString::fromUtf8("a\u00A0b") << Commands { { "a", "b" } };
    QTest::newRow("section splitter") << "OLMA_SectionSplitter 2 \"Boundary 1\" \"Free 1\""
                                      << Commands { { "OLMA_SectionSplitter", "2", "Boundary 1", "Free 1" } };
}

void TestScript::parse()
{
    QFETCH(QString, text);
    QFETCH(Commands, commands);
    const Script script(text);
    // GetText returns the text exactly as given, not rebuilt from the tokens.
    QCOMPARE(script.GetText(), text);
    QCOMPARE(script.GetCommandCount(), int(commands.size()));
    for (int i = 0; i < commands.size(); ++i)
        QCOMPARE(script.GetCommand(i), commands.at(i));
}

void TestScript::lookup()
{
    const Script script(QStringLiteral("nocollisions; MESSAGE OnMount first; MESSAGE OnUnmount second"));
    QVERIFY(script.HasCommand(QStringLiteral("nocollisions")));
    // HasCommand compares only the first token of each command, and case matters.
    QVERIFY(!script.HasCommand(QStringLiteral("Nocollisions")));
    QVERIFY(!script.HasCommand(QStringLiteral("OnMount")));
    // FindCommand returns the whole first command whose first token matches: of the two MESSAGE
    // commands, the OnMount one.
    QCOMPARE(script.FindCommand(QStringLiteral("MESSAGE")), (QStringList { "MESSAGE", "OnMount", "first" }));
    QCOMPARE(script.FindCommand(QStringLiteral("message")), QStringList());
    // A default Script has no commands, so both lookups find nothing.
    QCOMPARE(Script().FindCommand(QStringLiteral("MESSAGE")), QStringList());
    QVERIFY(!Script().HasCommand(QString()));
}

void TestScript::reparseAndCopy()
{
    Script script(QStringLiteral("a; b"));
    const Script copy = script;
    // Parse replaces both the text and the commands; the copy made before keeps its own.
    script.Parse(QStringLiteral("c"));
    QCOMPARE(script.GetCommandCount(), 1);
    QCOMPARE(script.GetText(), QStringLiteral("c"));
    QCOMPARE(copy.GetCommandCount(), 2);
    QCOMPARE(copy.GetText(), QStringLiteral("a; b"));
    Script assigned;
    assigned = copy;
    QCOMPARE(assigned.GetCommand(1), QStringList { "b" });
}

void TestScript::getCommandOutOfRange()
{
    const Script script(QStringLiteral("a"));
    const int before = fixture::SoftCheckCount("script.cpp");
    // An index past the end or below zero gives an empty list and records one soft check in
    // script.cpp, two for these two calls.
    QCOMPARE(script.GetCommand(1), QStringList());
    QCOMPARE(script.GetCommand(-1), QStringList());
    QCOMPARE(fixture::SoftCheckCount("script.cpp"), before + 2);
}

// Scripts are catalogue texts: parsed as stored, decoded where the text is shown.
void TestScript::cyrillicMessage()
{
    const QString text = QStringLiteral("Ручки заказываются отдельно");
    // The script is built from the Cp1251 form a catalogue stores, so the tokens are split as
    // stored and only the message token is decoded.
    const Script script(fixture::Cp1251(QStringLiteral("MESSAGE OnUnmount \"%1\";nocollisions").arg(text)));
    const QStringList command = script.FindCommand(QStringLiteral("MESSAGE"));
    QCOMPARE(command.size(), 3);
    QCOMPARE(command.at(1), QStringLiteral("OnUnmount"));
    QCOMPARE(tvp::CatalogueText(command.at(2)), text);
    QVERIFY(script.HasCommand(QStringLiteral("nocollisions")));
}

void TestScript::bottomHeightRule_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("less");
    QTest::addColumn<float>("height");
    QTest::addColumn<QString>("module");

    QTest::newRow("less") << "MOLVEN_bottom_height less 0.1 Цоколь"
                          << "" << true << 0.1f << "Цоколь";
    // Tokens after the module name are ignored, and a quoted module name keeps its blank.
    QTest::newRow("greater with extra tokens") << "MOLVEN_bottom_height greater 2 \"Ножки 4\" x"
                                               << "" << false << 2.0f << "Ножки 4";
    // Error texts are compared word for word, including their leading " - ".
    QTest::newRow("two arguments") << "MOLVEN_bottom_height less 0.1"
                                   << " - команда требует как минимум 3 аргументов" << false << 0.0f << "";
    // Module first is not the rule's order: refused at its second token.
    QTest::newRow("module first") << "MOLVEN_bottom_height Цоколь less 0.1"
                                  << " - второй аргумент должен быть greater или less" << false << 0.0f << "";
    QTest::newRow("comparison is case-sensitive")
        << "MOLVEN_bottom_height Less 0.1 Цоколь"
        << " - второй аргумент должен быть greater или less" << false << 0.0f << "";
    // A comma is not a decimal separator here, so 0,1 is refused as a number.
    QTest::newRow("height not a number") << "MOLVEN_bottom_height greater 0,1 Цоколь"
                                         << " - третий аргумент должен быть числом." << false << 0.0f << "";
}

void TestScript::bottomHeightRule()
{
    QFETCH(QString, text);
    QFETCH(QString, error);
    QFETCH(bool, less);
    QFETCH(float, height);
    QFETCH(QString, module);

    const Script script(fixture::Cp1251(text));
    BottomHeightRule rule;
    // On an error the rule's fields are not compared, since the empty error text alone marks
    // success.
    QCOMPARE(BottomHeightRule::Parse(script.FindCommand(BottomHeightRule::CommandName), &rule), error);
    if (!error.isEmpty())
        return;
    QCOMPARE(rule.less, less);
    QCOMPARE(rule.height, height);
    QCOMPARE(tvp::CatalogueText(rule.moduleName), module);
    // GetModuleEntryName is the decoded module name with .module added, e.g. Цоколь gives
    // Цоколь.module.
    QCOMPARE(rule.GetModuleEntryName(), module + QStringLiteral(".module"));
}

void TestScript::bottomHeightHolds_data()
{
    QTest::addColumn<bool>("less");
    QTest::addColumn<float>("bottom");
    QTest::addColumn<bool>("holds");

    QTest::newRow("less, below") << true << 0.05f << true;
    // less is strict while greater counts the boundary, so with the height at 0.1 a bottom of
    // exactly 0.1 holds only for greater.
    QTest::newRow("less, equal") << true << 0.1f << false;
    QTest::newRow("less, above") << true << 0.2f << false;
    QTest::newRow("greater, below") << false << 0.05f << false;
    QTest::newRow("greater, equal counts") << false << 0.1f << true;
    QTest::newRow("greater, above") << false << 0.2f << true;
}

void TestScript::bottomHeightHolds()
{
    QFETCH(bool, less);
    QFETCH(float, bottom);
    QFETCH(bool, holds);
    BottomHeightRule rule;
    rule.less = less;
    // The height is fixed at 0.1 for every row, so each bottom in the data is compared against it.
    rule.height = 0.1f;
    QCOMPARE(rule.Holds(bottom), holds);
}

QTEST_GUILESS_MAIN(TestScript)
#include "test_script.moc"
