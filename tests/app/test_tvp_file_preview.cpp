/*
 * Tests a fixed-size preview panel that, given a file URL, shows a project file's picture and a
 * text summary of its values, along with the open-project dialog that carries the panel. Helpers
 * build project trees, save them through DDValFile with a fixed modification time so the date line
 * is predictable, and read the labels back as a user would see them. Data-driven rows cover
 * combinations of picture and values. Other tests cover the read-only mark, files that must leave
 * the panel empty, oversized values, hostile names in message boxes, and randomly damaged bytes.
 * All files share one temporary directory. openProjectDialog also changes the current directory
 * and g_programFolder, and resets g_programFolder at its end.
 */
#include "log_capture.h"
#include "outside_tools.h"

#include "ddval_file.h"
#include "dialogs/open_project_dialog.h"
#include "dialogs/tvp_file_preview.h"
#include "outside_text_widget.h"
#include "program_globals.h"
#include "tvp_utils.h"
#include "tvp_utils_widget.h"
#include "valdir.h"

#include <QApplication>
#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QListView>
#include <QMessageBox>
#include <QScreen>
#include <QRandomGenerator>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>
#include <QtEndian>
#include <QtTest>

#include <functional>
#include <memory>

#include <unistd.h>

using tvp::Child;

namespace {

// A Monday, so that the date line shows a day name.
const QDateTime FileTime(QDate(2024, 3, 4), QTime(10, 15));
// FileTime as the panel formats it under the Russian locale set in initMain. If either this text
// or FileTime changes without the other, every expected summary with a date line stops matching.
const QString DateText = QStringLiteral("10:15 понедельник 04.03.2024");

// Encodes a solid image of the given size as PNG bytes in memory. preview() samples this fill
// colour at pixel (10, 10) to confirm that the file's own picture is the one shown.
QByteArray Png(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(qRgb(30, 120, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The CRC-32 that PNG chunks carry: it starts from all ones, folds in each byte bit by bit, lowest
// bit first, and inverts the result. `0u - (crc & 1u)` is all ones when the low bit is set and
// zero otherwise, so the polynomial is XORed in only for odd values, without a branch.
quint32 Crc32(const char* data, int size)
{
    quint32 crc = 0xFFFFFFFFu;
    for (int i = 0; i < size; ++i) {
        crc ^= quint8(data[i]);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A well-formed PNG whose header claims a picture of 40000 × 40000 pixels.
QByteArray HugeClaimedPng()
{
    // A 1 × 1 picture gives a valid PNG whose header chunk is then rewritten in place.
    QByteArray bytes = Png(1, 1);
    // In PNG layout the 8-byte signature, 4-byte chunk length and 4-byte chunk type put the
    // header's width at offset 16 and its height at 20, both big-endian.
    qToBigEndian<quint32>(40000, bytes.data() + 16);
    qToBigEndian<quint32>(40000, bytes.data() + 20);
    // The header CRC covers the chunk type plus its 13 data bytes, 17 bytes from offset 12, and is
    // stored right after them at offset 29. Recomputing it keeps the file well-formed, so only the
    // claimed size is unusual.
    qToBigEndian<quint32>(Crc32(bytes.constData() + 12, 17), bytes.data() + 29);
    return bytes;
}

// "key=value" pairs into a folder as UnicodeString values.
void SetValues(ValDir* dir, const QStringList& pairs)
{
    // Splits at the first '=', so "customer=" gives an empty value and later '=' signs stay in the
    // value. A pair without '=' gets the whole string as both key and value, because left(-1) and
    // mid(0) each return all of it.
    for (const QString& pair : pairs) {
        const int eq = pair.indexOf(QLatin1Char('='));
        dir->SetUnicodeString(pair.left(eq), pair.mid(eq + 1));
    }
}

// Saves with the "scene" subtype, then stamps FileTime so the panel's date line is always
// DateText. Returns false if either step fails. The file is opened again because setFileTime works
// only on an open file.
bool WriteProject(const QString& path, const ValDir& root)
{
    if (!DDValFile::Save(path, QStringLiteral("scene"), &root))
        return false;
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && file.setFileTime(FileTime, QFileDevice::FileModificationTime);
}

// Truncate matters because cut.tvp is rewritten with growing prefixes and then with other content.
// Returns true only when every byte was written.
bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// The summary as the label shows it to the user.
QString Shown(const QLabel* label)
{
    // Parsing the label's rich text through QTextDocument turns markup and entities into the
    // characters a user reads.
    QTextDocument document;
    document.setHtml(label->text());
    QString text = document.toPlainText();
    // The plain text marks line and paragraph breaks with U+2028 and U+2029. Mapping both to '\n',
    // and non-breaking spaces to ' ', lets expected summaries be written with ordinary newlines
    // and spaces.
    text.replace(QChar(0x2028), QLatin1Char('\n')).replace(QChar(0x2029), QLatin1Char('\n'));
    text.replace(QChar::Nbsp, QLatin1Char(' '));
    return text.trimmed();
}

// Runs the action on the file dialog once it is shown; whatever the action did, no dialog is
// left open afterwards, so that a failing check cannot hang the test.
void OnFileDialog(std::function<void(QFileDialog*)> action)
{
    // The dialog's exec() blocks the caller, so the action is queued with a zero timer and runs
    // inside the dialog's own event loop.
    QTimer::singleShot(0, [action]() {
        QFileDialog* dialog = nullptr;
        // Polls while processing events until the active modal widget is a QFileDialog. If the
        // default timeout passes first, the action is not run.
        const bool shown = QTest::qWaitFor([&dialog]() {
            dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            return dialog != nullptr;
        });
        if (!shown || !dialog)
            return;
        action(dialog);
        // A failed check inside the action returns from it early and may leave the dialog up.
        // Rejecting it lets exec() return.
        if (dialog->isVisible())
            dialog->reject();
    });
}

// While it lives, access() answers for an ordinary user, so that a read-only file reads as such
// even when the tests run as root; reading still works with the effective user.
class AsOrdinaryUser
{
public:
    // Only a process running as root swaps ids. The real id becomes 65534, which access() checks,
    // while the effective id stays 0, so files still open. m_swapped records whether the swap
    // succeeded, so a failed swap is never undone.
    AsOrdinaryUser()
    {
        if (getuid() == 0)
            m_swapped = setreuid(65534, 0) == 0;
    }
    // Restores both ids to 0. Leaving the wrong real id would change every later test, so failure
    // aborts the run.
    ~AsOrdinaryUser()
    {
        if (m_swapped && setreuid(0, 0) != 0)
            qFatal("cannot restore the user");
    }

private:
    // True only after setreuid succeeded in the constructor.
    bool m_swapped = false;
};

} // namespace

// The project preview beside the file list: the picture and summary of a project file, the files
// that leave it as it was, and the open-project dialog that carries it.
class TestTvpFilePreview : public QObject
{
    Q_OBJECT

public:
    // QTEST_MAIN calls initMain before the application exists, so LC_ALL is in place when Qt first
    // reads the system locale.
    static void initMain()
    {
        // Day names in the system language, here Russian.
        qputenv("LC_ALL", "ru_RU.UTF-8");
    }

private slots:
    void initTestCase();

    void preview_data();
    void preview();
    void readOnlyMark();
    void unreadableFilesEmptyThePanel();
    void hostileValuesFit_data();
    void hostileValuesFit();
    void hostileNamesInBoxes_data();
    void hostileNamesInBoxes();
    void damagedFilesNeverCrash();
    void openProjectDialog();

private:
    QString Path(const QString& name) const { return m_dir.filePath(name); }
    // A project with a picture and all five values, in Options.
    static std::unique_ptr<ValDir> FullProject();

    // One directory for every test. Files with the same name, such as cut.tvp or damaged.tvp, are
    // overwritten from row to row and round to round.
    QTemporaryDir m_dir;
};

// Gives group and others read and search access to the temporary directory, so the files stay
// reachable while AsOrdinaryUser has swapped the real user id.
void TestTvpFilePreview::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QFile::setPermissions(m_dir.path(),
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup
            | QFile::ExeGroup);
}

// Puts the picture under View/preview and the values under Options. The read-only, unreadable,
// hostile-value, damage and dialog tests all start from this tree.
std::unique_ptr<ValDir> TestTvpFilePreview::FullProject()
{
    auto root = std::make_unique<ValDir>(nullptr, QStringLiteral("/"));
    root->NewDir(QStringLiteral("View"))->SetBinary(QStringLiteral("preview"), Png(250, 120));
    SetValues(root->NewDir(QStringLiteral("Options")),
        { QStringLiteral("orderNumber=17"), QStringLiteral("orgName=Мебель"), QStringLiteral("customer=Иванов"),
            QStringLiteral("designer=Петрова"), QStringLiteral("notes=Срочно") });
    return root;
}

// The first five columns describe the tree to write; the last two give what the panel must show.
// An empty expected text means the label stays empty, without even a date line.
void TestTvpFilePreview::preview_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("hasView");
    QTest::addColumn<QByteArray>("picture");
    QTest::addColumn<bool>("hasOptions");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("rootValues");
    QTest::addColumn<QSize>("shownPicture");
    QTest::addColumn<QString>("shownText");

    const QByteArray png = Png(250, 120);
    const QStringList all = { QStringLiteral("orderNumber=17"), QStringLiteral("orgName=Мебель"),
        QStringLiteral("customer=Иванов"), QStringLiteral("designer=Петрова"), QStringLiteral("notes=Срочно") };
    const QString allShown = QStringLiteral("Date: ") + DateText
        + QStringLiteral("\nOrder ID: 17\nDealer: Мебель\nCustomer: Иванов\nDesigner: Петрова\nNotes: Срочно");
    const QString dateOnly = QStringLiteral("Date: ") + DateText;
    // A null pixmap reports a size of 0 × 0, which is what rows without a usable picture expect.
    const QSize none(0, 0);

    QTest::newRow("picture and every value")
        << "full.tvp" << true << png << true << all << QStringList() << QSize(250, 120) << allShown;
    QTest::newRow("extension in capitals")
        << "CAPS.TVP" << true << png << true << all << QStringList() << QSize(250, 120) << allShown;
    QTest::newRow("no View") << "noview.tvp" << false << QByteArray() << true << all << QStringList() << none
                             << allShown;
    QTest::newRow("empty preview") << "empty.tvp" << true << QByteArray() << true << all << QStringList() << none
                                   << allShown;
    QTest::newRow("preview that is no picture")
        << "bad.tvp" << true << QByteArray("not a png at all") << true << all << QStringList() << none << allShown;
    // The bytes are a valid PNG, but the row expects no picture at all.
    QTest::newRow("preview claiming a huge picture")
        << "huge.tvp" << true << HugeClaimedPng() << true << all << QStringList() << none << allShown;
    // With neither Options nor root values, the summary is empty, date line included, while the
    // picture still shows.
    QTest::newRow("no Options") << "noopts.tvp" << true << png << false << QStringList() << QStringList()
                                << QSize(250, 120) << QString();
    // Empty values are left out, but the date line remains because Options exists.
    QTest::newRow("every value empty") << "blank.tvp" << true << png << true
                                       << QStringList({ QStringLiteral("customer="), QStringLiteral("notes=") })
                                       << QStringList() << QSize(250, 120) << dateOnly;
    // The order form keeps its values in the root; "Options" is the fallback.
    QTest::newRow("root values first") << "root.tvp" << true << png << true << all
                                       << QStringList(
                                              { QStringLiteral("customer=Сидоров"), QStringLiteral("orderNumber=") })
                                       << QSize(250, 120)
                                       << QStringLiteral("Date: ") + DateText
            + QStringLiteral("\nOrder ID: 17\nDealer: Мебель\nCustomer: Сидоров\nDesigner: Петрова\nNotes: Срочно");
    // Root values alone are enough for a summary. Here one designer line follows the date.
    QTest::newRow("root values without Options")
        << "rootonly.tvp" << true << png << false << QStringList()
        << QStringList({ QStringLiteral("designer=Петрова") }) << QSize(250, 120)
        << QStringLiteral("Date: ") + DateText + QStringLiteral("\nDesigner: Петрова");
    // The expected text shows the tags and the ampersand literally, so values must reach the user
    // as text rather than markup. The newline inside notes stays a line break.
    QTest::newRow("markup and line breaks")
        << "escape.tvp" << false << QByteArray() << true
        << QStringList({ QStringLiteral("customer=<b>Tom & Jerry</b>"), QStringLiteral("notes=one\ntwo <i>") })
        << QStringList() << none
        << QStringLiteral("Date: ") + DateText + QStringLiteral("\nCustomer: <b>Tom & Jerry</b>\nNotes: one\ntwo <i>");
}

// Writes the row's project, fills the labels with stale content, previews the file, and compares
// the picture, a pixel, the visible text and the panel size.
void TestTvpFilePreview::preview()
{
    QFETCH(QString, fileName);
    QFETCH(bool, hasView);
    QFETCH(QByteArray, picture);
    QFETCH(bool, hasOptions);
    QFETCH(QStringList, options);
    QFETCH(QStringList, rootValues);
    QFETCH(QSize, shownPicture);
    QFETCH(QString, shownText);

    ValDir root(nullptr, QStringLiteral("/"));
    if (hasView)
        root.NewDir(QStringLiteral("View"))->SetBinary(QStringLiteral("preview"), picture);
    if (hasOptions)
        SetValues(root.NewDir(QStringLiteral("Options")), options);
    SetValues(&root, rootValues);
    QVERIFY(WriteProject(Path(fileName), root));

    TvpFilePreview panel;
    // The panel is fixed at 270 × 400 before any preview.
    QCOMPARE(panel.size(), QSize(270, 400));
    // What an earlier file showed must go.
    Child<QLabel>(&panel, "pictureLabel")->setPixmap(QPixmap::fromImage(QImage(5, 5, QImage::Format_RGB32)));
    Child<QLabel>(&panel, "textLabel")->setText(QStringLiteral("earlier"));
    panel.previewUrl(QUrl::fromLocalFile(Path(fileName)));

    const QPixmap shown = Child<QLabel>(&panel, "pictureLabel")->pixmap();
    QCOMPARE(shown.size(), shownPicture);
    // Point (10, 10) lies inside the 250 × 120 picture and inside the 5 × 5 stale one is
    // impossible, so only the file's own colour passes.
    if (!shown.isNull())
        QCOMPARE(shown.toImage().pixel(10, 10), qRgb(30, 120, 200));
    QCOMPARE(Shown(Child<QLabel>(&panel, "textLabel")), shownText);
    QCOMPARE(panel.size(), QSize(270, 400));
    // Equal minimum and maximum sizes mean no summary, however long, can grow the panel.
    QVERIFY(panel.minimumSize() == QSize(270, 400) && panel.maximumSize() == QSize(270, 400));
}

void TestTvpFilePreview::readOnlyMark()
{
    const std::unique_ptr<ValDir> root = FullProject();
    const QString path = Path(QStringLiteral("readonly.tvp"));
    QVERIFY(WriteProject(path, *root));
    // Read-only for owner, group and others.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));

    TvpFilePreview panel;
    {
        AsOrdinaryUser user;
        TVP_REQUIRE(!QFileInfo(path).isWritable(), "no way to make a file read-only for this user");
        // The preview runs inside the scope, so the writability check happens while the real user
        // is not root.
        panel.previewUrl(QUrl::fromLocalFile(path));
    }
    // The mark on a line of its own, centred and underlined, above the date; the rest follows as usual.
    const QString text = Child<QLabel>(&panel, "textLabel")->text();
    // The raw label text is compared rather than Shown(), because the centring and underline
    // markup of the mark is what is checked here.
    QVERIFY2(text.startsWith(QStringLiteral("<center><u>Только чтение</u></center>")
                 + TvpFilePreview::FormatLine(QStringLiteral("Date"), DateText)),
        qPrintable(text));
    QVERIFY(text.endsWith(TvpFilePreview::FormatLine(QStringLiteral("Notes"), QStringLiteral("Срочно"))));
    // A read-only file still shows its picture.
    QVERIFY(!Child<QLabel>(&panel, "pictureLabel")->pixmap().isNull());
}

void TestTvpFilePreview::unreadableFilesEmptyThePanel()
{
    const std::unique_ptr<ValDir> root = FullProject();
    const QString good = Path(QStringLiteral("good.tvp"));
    QVERIFY(WriteProject(good, *root));
    QFile file(good);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The good file's bytes, cut below into every prefix.
    const QByteArray bytes = file.readAll();

    TvpFilePreview panel;
    panel.previewUrl(QUrl::fromLocalFile(good));
    const QLabel* textLabel = Child<QLabel>(&panel, "textLabel");
    const QLabel* pictureLabel = Child<QLabel>(&panel, "pictureLabel");
    const QString text = textLabel->text();
    QVERIFY(text.contains(QStringLiteral("Иванов")));

    // Nothing of the project before stays beside a file that is none.
    auto unchanged = [&]() {
        const bool empty = textLabel->text().isEmpty() && pictureLabel->pixmap().isNull();
        panel.previewUrl(QUrl::fromLocalFile(good));
        return empty && textLabel->text() == text && !pictureLabel->pixmap().isNull();
    };
    LogCapture log;
    // A valid project under another name, a missing file, another subtype.
    QVERIFY(QFile::copy(good, Path(QStringLiteral("good.txt"))));
    // Same bytes as the good file, but the .txt extension alone must keep the panel empty.
    panel.previewUrl(QUrl::fromLocalFile(Path(QStringLiteral("good.txt"))));
    QVERIFY(unchanged());
    panel.previewUrl(QUrl::fromLocalFile(Path(QStringLiteral("missing.tvp"))));
    QVERIFY(unchanged());
    // The same tree saved with the "dealer" subtype instead of "scene".
    QVERIFY(DDValFile::Save(Path(QStringLiteral("dealer.tvp")), QStringLiteral("dealer"), root.get()));
    panel.previewUrl(QUrl::fromLocalFile(Path(QStringLiteral("dealer.tvp"))));
    QVERIFY(unchanged());
    // Every cut of the file: the body ends early, or the header is incomplete.
    const QString cut = Path(QStringLiteral("cut.tvp"));
    // Steps one byte at a time up to 64 and then by 29. For example, sizes go 0, 1, …, 63, 64, 93,
    // 122, and so on, while staying below the full size, so the full file is never written here.
    for (int size = 0; size < bytes.size(); size += size < 64 ? 1 : 29) {
        QVERIFY(WriteBytes(cut, bytes.left(size)));
        panel.previewUrl(QUrl::fromLocalFile(cut));
        QVERIFY2(unchanged(), qPrintable(QStringLiteral("cut at %1 of %2").arg(size).arg(bytes.size())));
    }
    // Not a ddval file at all.
    QVERIFY(WriteBytes(cut, QByteArray(4000, 'x')));
    panel.previewUrl(QUrl::fromLocalFile(cut));
    QVERIFY(unchanged());
    // Each failure is logged.
    QVERIFY(log.WarningsAndErrors().size() >= 4);
}

// Four oversized values for each of five keys plus "all five" make 24 rows, named like "customer,
// 200 lines".
void TestTvpFilePreview::hostileValuesFit_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    const std::pair<const char*, QString> values[] = { { "1 MB word", QString(1000000, QChar(0x0436)) },
        { "600,000 line separators", QStringLiteral("Ж") + QString(600000, QChar(0x2028)) + QStringLiteral("конец") },
        { "200 lines", QStringLiteral("строка\n").repeated(200) },
        { "3,000 words", QStringLiteral("Иванов ").repeated(3000) } };
    for (const char* key : { "orderNumber", "orgName", "customer", "designer", "notes", "all five" }) {
        for (const auto& [name, value] : values)
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(key), QLatin1String(name)))) << key << value;
    }
}

void TestTvpFilePreview::hostileValuesFit()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    const std::unique_ptr<ValDir> root = FullProject();
    ValDir* options = root->FindDir(QStringLiteral("Options"));
    // Sets the row's key, or every key when the row is "all five"; the other keys keep their
    // ordinary values.
    for (const char* each : { "orderNumber", "orgName", "customer", "designer", "notes" }) {
        if (key == QLatin1String(each) || key == QLatin1String("all five"))
            options->SetUnicodeString(QLatin1String(each), value);
    }
    const QString path = Path(QStringLiteral("hostile.tvp"));
    QVERIFY(WriteProject(path, *root));
    const QString other = Path(QStringLiteral("other.tvp"));
    // An untouched full project, previewed afterwards to check the hostile one is gone.
    QVERIFY(WriteProject(other, *FullProject()));

    TvpFilePreview panel;
    // Shown, so the labels get real widths and heightForWidth reflects the laid-out panel.
    panel.show();
    panel.previewUrl(QUrl::fromLocalFile(path));
    const auto* text = Child<QLabel>(&panel, "textLabel");
    const auto* picture = Child<QLabel>(&panel, "pictureLabel");
    // Every value shows, a few lines of it; the summary fits below the picture.
    QVERIFY(text->text().size() < 4000);
    for (const QString label : { "Order ID", "Dealer", "Customer", "Designer", "Notes" })
        QVERIFY2(Shown(text).contains(label + QStringLiteral(": ")), qPrintable(label));
    // The picture's height plus the height the text needs at its current width must fit inside the
    // panel below its top margin.
    const int height = picture->pixmap().height() + text->heightForWidth(text->width());
    QVERIFY2(height <= 400 - panel.layout()->contentsMargins().top(), QByteArray::number(height).constData());
    QCOMPARE(panel.size(), QSize(270, 400));
    // The next file chosen is the one shown.
    panel.previewUrl(QUrl::fromLocalFile(other));
    // A normal customer followed directly by the designer line shows the hostile text was
    // replaced, not appended to.
    QVERIFY(Shown(text).contains(QStringLiteral("Customer: Иванов\nDesigner")));
    // The first 20 characters of the hostile value must no longer appear.
    QVERIFY(!Shown(text).contains(value.left(20)));
}

void TestTvpFilePreview::hostileNamesInBoxes_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("1 MB word") << QString(1000000, QChar(0x0436));
    QTest::newRow("600,000 line separators") << QString(600000, QChar(0x2028));
    QTest::newRow("200 lines") << QStringLiteral("папка/\n").repeated(200);
    // An ordinary path, short enough that no detailed text is expected.
    QTest::newRow("ordinary") << QStringLiteral("/home/user/Проекты/кухня.tvp");
}

// A box that names a file from outside keeps to the screen, its own words at both ends kept.
void TestTvpFilePreview::hostileNamesInBoxes()
{
    QFETCH(QString, name);
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Открытие файла"),
        QStringLiteral("Не удалось открыть файл %1:\nфайл повреждён.").arg(name), QMessageBox::Ok);
    // The box is fitted before it is shown, so the size check below sees the fitted layout.
    tvp::FitOutsideText(&box);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QRect screen = box.screen()->availableGeometry();
    // Fits within the available area of the screen the box is on.
    QVERIFY2(box.width() <= screen.width() && box.height() <= screen.height(),
        qPrintable(QStringLiteral("%1 x %2").arg(box.width()).arg(box.height())));
    QVERIFY(box.text().startsWith(QStringLiteral("Не удалось открыть файл")));
    QVERIFY(box.text().endsWith(QStringLiteral("файл повреждён.")));
    // Any detailed text stays within tvp::MaxValueCost plus 100 characters for the surrounding
    // words.
    QVERIFY(box.detailedText().size() <= tvp::MaxValueCost + 100);
    // Names under 100 characters leave the detailed text empty; the "ordinary" row is the only one
    // this check applies to.
    if (name.size() < 100)
        QVERIFY(box.detailedText().isEmpty());
}

void TestTvpFilePreview::damagedFilesNeverCrash()
{
    const std::unique_ptr<ValDir> root = FullProject();
    const QString good = Path(QStringLiteral("flip.tvp"));
    QVERIFY(WriteProject(good, *root));
    QFile file(good);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();

    LogCapture log;
    TvpFilePreview panel;
    // A fixed seed damages the same bytes on every run, so a crash found here can be reproduced.
    QRandomGenerator random(20261214);
    const QString damaged = Path(QStringLiteral("damaged.tvp"));
    for (int round = 0; round < 300; ++round) {
        QByteArray copy = bytes;
        // Header kept, so the body reader is what meets the damage.
        const int flips = 1 + int(random.bounded(4));
        for (int i = 0; i < flips; ++i) {
            // bounded(n) gives 0 to n − 1, so every offset lies from HeaderSize to the last byte
            // and the header stays intact.
            const int at = DDValFile::HeaderSize + int(random.bounded(copy.size() - DDValFile::HeaderSize));
            // A random byte, which may happen to equal the original.
            copy[at] = char(random.bounded(256));
        }
        QVERIFY(WriteBytes(damaged, copy));
        panel.previewUrl(QUrl::fromLocalFile(damaged));
        // Damage must neither crash the panel nor change its fixed size.
        QCOMPARE(panel.size(), QSize(270, 400));
    }
    // Random bodies behind a valid header.
    for (int round = 0; round < 50; ++round) {
        // Bodies of 0 to 1999 random bytes.
        QByteArray body(int(random.bounded(2000)), '\0');
        for (char& c : body)
            c = char(random.bounded(256));
        const QByteArray header = DDValFile::MakeHeader(
            QStringLiteral("scene"), qint32(body.size()), DDValFile::Checksum(body.constData(), body.size()));
        QVERIFY(WriteBytes(damaged, header + body));
        panel.previewUrl(QUrl::fromLocalFile(damaged));
    }
}

void TestTvpFilePreview::openProjectDialog()
{
    // The temporary directory stands in as the program folder, with a trailing slash, and Примеры
    // is the folder passed below.
    const QString programFolder = m_dir.path() + QLatin1Char('/');
    const QString examples = programFolder + QStringLiteral("Примеры");
    QVERIFY(QDir().mkpath(examples));
    const std::unique_ptr<ValDir> first = FullProject();
    QVERIFY(WriteProject(examples + QStringLiteral("/a.tvp"), *first));
    const std::unique_ptr<ValDir> second = FullProject();
    second->FindDir(QStringLiteral("Options"))
        ->SetUnicodeString(QStringLiteral("customer"), QStringLiteral("Кузнецов"));
    QVERIFY(WriteProject(examples + QStringLiteral("/b.tvp"), *second));
    // A non-project file. The list must still hold exactly the two .tvp files.
    QVERIFY(WriteBytes(examples + QStringLiteral("/notes.txt"), "x"));
    // g_programFolder is global, so it is saved here and reset at the end.
    const QString savedProgramFolder = g_programFolder;
    g_programFolder = programFolder;

    // Cancelled: a null string, and the program folder is current again.
    QStringList previewed;
    // Set inside the action and checked after the dialog returns, since a failing check inside the
    // action only ends the action.
    bool besideTheList = false;
    OnFileDialog([&](QFileDialog* dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Open project"));
        QCOMPARE(dialog->objectName(), QStringLiteral("Open project"));
        QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
        QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFile);
        QCOMPARE(dialog->nameFilters(), QStringList({ QStringLiteral("Tovel project files (*.tvp)") }));
        // The dialog opens in Примеры, and the process's current directory is Примеры while it is
        // shown.
        QCOMPARE(QDir(dialog->directory()).canonicalPath(), QDir(examples).canonicalPath());
        QVERIFY(dialog->windowFlags() & Qt::WindowMaximizeButtonHint);
        QCOMPARE(QDir::current().canonicalPath(), QDir(examples).canonicalPath());
        auto* panel = dialog->findChild<TvpFilePreview*>();
        auto* list = dialog->findChild<QListView*>(QStringLiteral("listView"));
        QVERIFY(panel && list);
        // The panel sits in a splitter that also holds the list, and it starts to the right of the
        // list's middle.
        auto* splitter = qobject_cast<QSplitter*>(panel->parentWidget());
        besideTheList = splitter && splitter->isAncestorOf(list) && panel->isVisible()
            && panel->mapTo(dialog, QPoint()).x() > list->mapTo(dialog, QPoint()).x() + list->width() / 2;
        // Walking the list with the keys previews each project.
        QVERIFY(QTest::qWaitFor([list]() { return list->model()->rowCount(list->rootIndex()) == 2; }));
        // Keys go to the list, so Down moves the selection there.
        list->setFocus();
        // The first Down reaches a.tvp and the second reaches b.tvp, which is why previewed later
        // expects the two customers in that order.
        QTest::keyClick(list, Qt::Key_Down);
        previewed << Shown(Child<QLabel>(panel, "textLabel"));
        QTest::keyClick(list, Qt::Key_Down);
        previewed << Shown(Child<QLabel>(panel, "textLabel"));
        // Escape cancels the dialog, so OpenProjectDialog returns without a path.
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    // The current directory is set to the parent of the temporary directory, so the later check
    // shows the dialog made the program folder current.
    QDir::setCurrent(m_dir.path() + QStringLiteral("/.."));
    // The folder is given relative to g_programFolder. An empty caption gives the default "Open
    // project" title checked in the first action.
    QCOMPARE(OpenProjectDialog(nullptr, QStringLiteral("Примеры"), QString()), QString());
    QCOMPARE(QDir::current().canonicalPath(), QDir(programFolder).canonicalPath());
    QVERIFY(besideTheList);
    QCOMPARE(previewed.size(), 2);
    QVERIFY2(previewed.at(0).contains(QStringLiteral("Customer: Иванов")), qPrintable(previewed.at(0)));
    QVERIFY2(previewed.at(1).contains(QStringLiteral("Customer: Кузнецов")), qPrintable(previewed.at(1)));

    // Chosen with Enter: the path, under the caption given.
    QString caption;
    // Second run: two Down presses select b.tvp and Return accepts it.
    OnFileDialog([&caption](QFileDialog* dialog) {
        caption = dialog->windowTitle();
        auto* list = dialog->findChild<QListView*>(QStringLiteral("listView"));
        QVERIFY(QTest::qWaitFor([list]() { return list->model()->rowCount(list->rootIndex()) == 2; }));
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
    });
    // A caption is given this time, and the dialog must use it as its title.
    const QString chosen = OpenProjectDialog(nullptr, QStringLiteral("Примеры"), QStringLiteral("Данные проекта"));
    QCOMPARE(caption, QStringLiteral("Данные проекта"));
    // Canonical paths, so the comparison does not depend on how the returned path spells the
    // folder.
    QCOMPARE(QFileInfo(chosen).canonicalFilePath(), QFileInfo(examples + QStringLiteral("/b.tvp")).canonicalFilePath());
    // The program folder is current again after an accepted dialog too.
    QCOMPARE(QDir::current().canonicalPath(), QDir(programFolder).canonicalPath());
    g_programFolder = savedProgramFolder;
}

// Creates the application after calling initMain and runs every private slot in order.
QTEST_MAIN(TestTvpFilePreview)
#include "test_tvp_file_preview.moc"
