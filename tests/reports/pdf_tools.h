#pragma once

// poppler-utils and qpdf for checks of PDF output: the text, the page size, a rendered page. A test
// class that uses them requires them first (TVP_REQUIRE_PDF_TOOLS in its initTestCase).

#include "child_waits.h"
#include "outside_tools.h"

#include <QFile>
#include <QImage>
#include <QList>
#include <QSize>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#define TVP_REQUIRE_PDF_TOOLS() TVP_REQUIRE_TOOLS("pdftotext", "pdfinfo", "pdftoppm", "pdfimages", "pdffonts", "qpdf")

namespace pdf {

inline QString Run(const char* program, const QStringList& arguments)
{
    // Never an empty answer for a tool that is not there: a check of nothing would pass.
    const QString path = outside::Path(program);
    if (path.isEmpty()) {
        QTest::qFail(outside::Missing(program).constData(), __FILE__, __LINE__);
        return QString();
    }
    QProcess process;
    process.start(path, arguments);
    if (!child::Succeeded(process, 60000))
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline QString Text(const QString& path)
{
    return Run("pdftotext", {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
}

// "Page size:" of pdfinfo, e.g. "841.89 x 595.28 pts (A4)".
inline QString PageSize(const QString& path)
{
    for (const QString& line : Run("pdfinfo", {path}).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("Page size:")))
            return line.mid(10).trimmed();
    }
    return QString();
}

// The text of each page, laid out.
inline QStringList PageTexts(const QString& path)
{
    QStringList pages = Text(path).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// The pages' texts without the times in them (each way of making a document writes its own,
// with or without seconds) and with plain blanks.
inline QStringList ComparablePages(const QString& path)
{
    static const QRegularExpression time(QStringLiteral("\\d\\d\\.\\d\\d\\.\\d{4} \\d{1,2}:\\d\\d(?::\\d\\d)?"));
    QStringList pages = PageTexts(path);
    for (QString& page : pages)
        page.remove(time).replace(QChar(0x00A0), QLatin1Char(' '));
    return pages;
}

// The names of the fonts pdffonts lists ("DejaVuSans-Bold" …).
inline QStringList Fonts(const QString& path)
{
    QStringList names;
    const QStringList lines = Run("pdffonts", {path}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (qsizetype i = 2; i < lines.size(); ++i)
        names << lines.at(i).section(QLatin1Char(' '), 0, 0);
    return names;
}

// The sizes of the pictures pdfimages lists.
inline QList<QSize> Images(const QString& path)
{
    QList<QSize> sizes;
    const QStringList lines = Run("pdfimages", {QStringLiteral("-list"), path}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QStringList cells = lines.at(i).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        sizes << QSize(cells.value(3).toInt(), cells.value(4).toInt());
    }
    return sizes;
}

// A picture as the file stores it, and how many of its pixels make an inch of the page.
struct StoredImage
{
    QImage image;
    double ppi = 0;
};

// The pictures of the file in the order pdfimages lists them.
inline QList<StoredImage> StoredImages(const QString& path, const QTemporaryDir& scratch)
{
    static int made = 0;
    const QString prefix = scratch.filePath(QStringLiteral("stored%1").arg(++made));
    Run("pdfimages", {QStringLiteral("-png"), path, prefix});
    const QStringList lines = Run("pdfimages", {QStringLiteral("-list"), path}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QList<StoredImage> images;
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QStringList cells = lines.at(i).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        StoredImage stored;
        stored.image = QImage(QStringLiteral("%1-%2.png").arg(prefix).arg(i - 2, 3, 10, QLatin1Char('0')));
        stored.ppi = cells.value(13).toDouble();
        images << stored;
    }
    return images;
}

// True when qpdf finds the file's structure sound.
inline bool Sound(const QString& path)
{
    QProcess process;
    process.start(outside::Path("qpdf"), {QStringLiteral("--check"), path});
    return child::Succeeded(process, 60000);
}

// The permissions a plain new file gets in the same folder (under the same umask).
inline QFileDevice::Permissions PlainFilePermissions(const QString& folder)
{
    const QString path = folder + QStringLiteral("/plain-permissions.probe");
    QFile probe(path);
    if (!probe.open(QIODevice::WriteOnly))
        return {};
    probe.close();
    const QFileDevice::Permissions permissions = probe.permissions();
    QFile::remove(path);
    return permissions;
}

// A word of a page as pdftotext -bbox places it, in points from the page's top left corner.
struct Word
{
    QRectF box;
    QString text;
};

// The words of each page.
inline QList<QList<Word>> PageWords(const QString& path)
{
    QList<QList<Word>> pages;
    static const QRegularExpression tag(QStringLiteral(
        "<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    const QString html = Run("pdftotext", {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (match.captured(0).startsWith(QLatin1String("<page"))) {
            pages.append(QList<Word>());
            continue;
        }
        if (pages.isEmpty())
            continue;
        const QPointF topLeft(match.captured(1).toDouble(), match.captured(2).toDouble());
        const QPointF bottomRight(match.captured(3).toDouble(), match.captured(4).toDouble());
        QString text = match.captured(5);
        text.replace(QLatin1String("&lt;"), QLatin1String("<")).replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&quot;"), QLatin1String("\"")).replace(QLatin1String("&amp;"), QLatin1String("&"));
        pages.last().append({QRectF(topLeft, bottomRight), text});
    }
    return pages;
}

// The page number at a page's foot.
inline QString PageNumberLabel(int page, int count)
{
    return QStringLiteral("Стр. %1 из %2").arg(page).arg(count);
}

// The page number at a page's foot with the program's English texts.
inline QString EnglishPageNumberLabel(int page, int count)
{
    return QStringLiteral("Page %1 of %2").arg(page).arg(count);
}

// The words of text in Cyrillic letters that none of the data's texts holds: what the program or
// a template wrote in Russian where the customer's and the catalogue's own texts stand aside.
inline QStringList RussianWordsBesides(const QString& text, const QStringList& data)
{
    static const QRegularExpression separators(QStringLiteral("[^\\p{L}\\p{N}]+"));
    static const QRegularExpression cyrillic(QStringLiteral("\\p{Cyrillic}"));
    QSet<QString> known;
    for (const QString& value : data) {
        for (const QString& word : value.split(separators, Qt::SkipEmptyParts))
            known.insert(word);
    }
    QStringList found;
    for (const QString& word : text.split(separators, Qt::SkipEmptyParts)) {
        if (word.contains(cyrillic) && !known.contains(word) && !found.contains(word))
            found << word;
    }
    return found;
}

// The ligatures of a text (U+FB00 to U+FB06, "ﬁ", "ﬂ" …): a PDF that writes them is not found
// by a search for the letters.
inline QString Ligatures(const QString& text)
{
    QString found;
    for (const QChar c : text) {
        if (c.unicode() >= 0xFB00 && c.unicode() <= 0xFB06)
            found += c;
    }
    return found;
}

// The first page at 30 dpi.
inline QImage FirstPage(const QString& path, const QTemporaryDir& scratch)
{
    const QString prefix = scratch.filePath(QStringLiteral("page"));
    Run("pdftoppm", {QStringLiteral("-r"), QStringLiteral("30"), QStringLiteral("-png"), QStringLiteral("-f"),
                                        QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"), path, prefix});
    return QImage(prefix + QStringLiteral(".png"));
}

} // namespace pdf
