#include "dialog_helpers.h"

#include "choose_pixmap_dialog.h"
#include "date_time_dialog.h"
#include "orders_state.h"
#include "tvp_utils_widget.h"

#include <QCalendarWidget>
#include <QClipboard>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTableView>
#include <QTemporaryDir>

using tvp::Child;

using namespace orders_test;

namespace {

QPixmap Picture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::blue);
    return QPixmap::fromImage(image);
}

} // namespace

// The picture chooser and the date and time dialog, driven through their buttons.
class TestPixmapAndDateDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void fromFile();
    void fromClipboard();
    void removeThenOkOrCancel();
    void printHeight();
    void printToPdf();
    void noPictureNoPrint();
    void dateClickKeepsTime();
    void dateInvalidStartAndCancel();

private:
    QTemporaryDir m_dir;
};

void TestPixmapAndDateDialogs::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void TestPixmapAndDateDialogs::cleanup()
{
    ResetOrdersState();
}

// A PNG replaces the picture unscaled; a file that is no image empties it; a cancelled choice
// changes nothing.
void TestPixmapAndDateDialogs::fromFile()
{
    const QString png = m_dir.filePath(QStringLiteral("a.png"));
    QVERIFY(Picture(700, 500).save(png));
    const QString text = m_dir.filePath(QStringLiteral("a.txt"));
    QFile file(text);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("no picture\n");
    file.close();

    ChoosePixmapDialog dialog(nullptr, Picture(5, 5));
    dialog.show();
    QString answer;
    QString caption;
    GetOrdersTestSeams().chooseFile = [&](QWidget*, const QString& c) {
        caption = c;
        return answer;
    };
    Child<QPushButton>(&dialog, "chooseButton")->click();
    QCOMPARE(caption, QStringLiteral("Выберите файл"));
    QCOMPARE(dialog.GetPixmap()->size(), QSize(5, 5));
    answer = png;
    Child<QPushButton>(&dialog, "chooseButton")->click();
    QCOMPARE(dialog.GetPixmap()->size(), QSize(700, 500));
    QLabel* label = qobject_cast<QLabel*>(dialog.findChild<QScrollArea*>()->widget());
    QVERIFY(label);
    QCOMPARE(label->size(), QSize(700, 500));
    QVERIFY(Child<QPushButton>(&dialog, "printButton")->isEnabled());
    answer = text;
    Child<QPushButton>(&dialog, "chooseButton")->click();
    QVERIFY(dialog.GetPixmap()->isNull());
    QVERIFY(!Child<QPushButton>(&dialog, "printButton")->isEnabled());
}

// Only an image on the clipboard replaces the picture.
void TestPixmapAndDateDialogs::fromClipboard()
{
    ChoosePixmapDialog dialog(nullptr, Picture(5, 5));
    QApplication::clipboard()->setText(QStringLiteral("text only"));
    Child<QPushButton>(&dialog, "insertFromClipboardButton")->click();
    QCOMPARE(dialog.GetPixmap()->size(), QSize(5, 5));
    QApplication::clipboard()->setImage(Picture(30, 20).toImage());
    Child<QPushButton>(&dialog, "insertFromClipboardButton")->click();
    QCOMPARE(dialog.GetPixmap()->size(), QSize(30, 20));
}

void TestPixmapAndDateDialogs::removeThenOkOrCancel()
{
    for (const auto button : { QDialogButtonBox::Ok, QDialogButtonBox::Cancel }) {
        ChoosePixmapDialog dialog(nullptr, Picture(5, 5));
        OnModal<ChoosePixmapDialog>([button](ChoosePixmapDialog* shown) {
            Child<QPushButton>(shown, "removeButton")->click();
            Click(Child<QDialogButtonBox>(shown, "buttonBox"), button);
        });
        const int result = dialog.exec();
        QCOMPARE(result, button == QDialogButtonBox::Ok ? int(QDialog::Accepted) : int(QDialog::Rejected));
        // The caller reads the picture only after OK: then it is gone.
        QVERIFY(dialog.GetPixmap()->isNull());
    }
}

void TestPixmapAndDateDialogs::printHeight()
{
    QCOMPARE(ChoosePixmapDialog::PrintHeight(QSize(1600, 1000)), 500);
    QCOMPARE(ChoosePixmapDialog::PrintHeight(QSize(1000, 333)), 266);
    QCOMPARE(ChoosePixmapDialog::PrintHeight(QSize(0, 333)), 0);
}

// Through the print seam into a PDF: one A4 landscape page with the picture.
void TestPixmapAndDateDialogs::printToPdf()
{
    const QString pdf = m_dir.filePath(QStringLiteral("picture.pdf"));
    QString title;
    bool landscape = false;
    GetOrdersTestSeams().askPrint = [&](QPrinter* printer, QWidget*, const QString& t) {
        title = t;
        landscape = printer->pageLayout().orientation() == QPageLayout::Landscape;
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        return true;
    };
    ChoosePixmapDialog dialog(nullptr, Picture(1000, 333));
    Child<QPushButton>(&dialog, "printButton")->click();
    QCOMPARE(title, QStringLiteral("Печать рисунка"));
    QVERIFY(landscape);
    QVERIFY(QFile::exists(pdf));

    QProcess info;
    info.start(QStringLiteral("pdfinfo"), { pdf });
    if (!info.waitForStarted())
        QSKIP("pdfinfo is not installed");
    QVERIFY(info.waitForFinished());
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    QVERIFY2(out.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(out));
    QVERIFY2(out.contains(QRegularExpression(QStringLiteral("Page size:\\s+84[12](\\.[0-9]+)? x 595(\\.[0-9]+)?"))), qPrintable(out));

    // A print dialog that is cancelled prints nothing.
    QFile::remove(pdf);
    GetOrdersTestSeams().askPrint = [&](QPrinter* printer, QWidget*, const QString&) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        return false;
    };
    Child<QPushButton>(&dialog, "printButton")->click();
    QVERIFY(!QFile::exists(pdf));
}

// Without a picture there is nothing to lay out: "Печать" is disabled and asks nothing.
void TestPixmapAndDateDialogs::noPictureNoPrint()
{
    bool asked = false;
    GetOrdersTestSeams().askPrint = [&](QPrinter*, QWidget*, const QString&) { return asked = true; };
    ChoosePixmapDialog dialog(nullptr, QPixmap());
    QVERIFY(!Child<QPushButton>(&dialog, "printButton")->isEnabled());
    QVERIFY(QMetaObject::invokeMethod(&dialog, "on_printButton_clicked"));
    QVERIFY(!asked);
    QVERIFY(dialog.GetPixmap()->isNull());
}

// A click on a day changes the date and keeps 10:15:30.
void TestPixmapAndDateDialogs::dateClickKeepsTime()
{
    const QDateTime start(QDate(2026, 2, 1), QTime(10, 15, 30));
    DateTimeDialog dialog(nullptr, start);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Выберите дату и время"));
    QCalendarWidget* calendar = dialog.findChild<QCalendarWidget*>();
    QVERIFY(calendar);
    QCOMPARE(calendar->selectedDate(), start.date());
    QCOMPARE(dialog.GetDateTime(), start);

    QTableView* view = calendar->findChild<QTableView*>();
    QVERIFY(view);
    QModelIndex day20;
    for (int row = 1; row < view->model()->rowCount() && !day20.isValid(); ++row) {
        for (int column = 0; column < view->model()->columnCount(); ++column) {
            const QModelIndex index = view->model()->index(row, column);
            if (index.data().toString() == QLatin1String("20")) {
                day20 = index;
                break;
            }
        }
    }
    QVERIFY(day20.isValid());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(day20).center());
    QCOMPARE(dialog.GetDateTime(), QDateTime(QDate(2026, 2, 20), QTime(10, 15, 30)));
}

// An invalid start leaves the calendar on today and the field at its default; Cancel rejects.
void TestPixmapAndDateDialogs::dateInvalidStartAndCancel()
{
    DateTimeDialog dialog(nullptr, QDateTime::fromString(QStringLiteral("no date"), QStringLiteral("dd.MM.yyyy hh:mm:ss")));
    QCOMPARE(dialog.findChild<QCalendarWidget*>()->selectedDate(), QDate::currentDate());
    QCOMPARE(dialog.GetDateTime(), QDateTimeEdit().dateTime());

    OnModal<DateTimeDialog>([](DateTimeDialog* shown) {
        shown->findChild<QDateTimeEdit*>()->setDate(QDate(2030, 1, 1));
        Click(shown->findChild<QDialogButtonBox*>(), QDialogButtonBox::Cancel);
    });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
}

QTEST_MAIN(TestPixmapAndDateDialogs)
#include "test_pixmap_and_date_dialogs.moc"
