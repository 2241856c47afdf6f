#include "dialog_helpers.h"
#include "outside_tools.h"

#include "choose_pixmap_dialog.h"
#include "date_time_dialog.h"
#include "dealer_data.h"
#include "dealer_info_dialog.h"
#include "delivery_and_assembling_form.h"
#include "order_keys.h"
#include "orders_state.h"
#include "pdf_tools.h"
#include "print_buttons.h"
#include "print_server.h"
#include "reports_state.h"
#include "valdir.h"
#include "tvp_utils_widget.h"

#include <QCalendarWidget>
#include <QClipboard>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTableView>
#include <QBuffer>
#include <QTemporaryDir>

#include <algorithm>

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
    void printToPdf_data();
    void printToPdf();
    void noPictureNoPrint();
    void jobNamedAfterProject_data();
    void jobNamedAfterProject();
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
    ResetReportsState();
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
    // Larger than the window: fitted into it, its shape kept; 1:1 at the user's choice.
    auto* area = dialog.findChild<QScrollArea*>();
    QLabel* label = qobject_cast<QLabel*>(area->widget());
    QVERIFY(label);
    const QSize room = area->viewport()->size();
    QVERIFY2(room.width() < 700 || room.height() < 500, qPrintable(QStringLiteral("%1x%2").arg(room.width()).arg(room.height())));
    QVERIFY(label->width() <= room.width() && label->height() <= room.height());
    QVERIFY(label->width() == room.width() || label->height() == room.height());
    QVERIFY(qAbs(double(label->width()) / label->height() - 1.4) < 0.02);
    dialog.GetActualSizeButton()->click();
    QCOMPARE(label->size(), QSize(700, 500));
    dialog.GetActualSizeButton()->click();
    QVERIFY(label->width() <= room.width() && label->height() <= room.height());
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

// Printed through "Печать" and the print dialog into a PDF file: one A4 page in the orientation
// that fits the picture, the picture whole on it, as large as it holds it and off the sheet's
// edges by the 1 cm margin.
void TestPixmapAndDateDialogs::printToPdf_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("sheet");
    QTest::newRow("wide") << QSize(1000, 333) << "84[12](\\.[0-9]+)? x 595(\\.[0-9]+)?";
    QTest::newRow("tall route map") << QSize(700, 4200) << "595(\\.[0-9]+)? x 84[12](\\.[0-9]+)?";
}

void TestPixmapAndDateDialogs::printToPdf()
{
    QFETCH(QSize, size);
    QFETCH(QString, sheet);
    const QString pdf = m_dir.filePath(QStringLiteral("picture.pdf"));
    QFile::remove(pdf);
    ChoosePixmapDialog dialog(nullptr, Picture(size.width(), size.height()));
    auto* print = Child<QPushButton>(&dialog, "printButton");
    QVERIFY(print_buttons::PrintIntoPdf([print] { print->click(); }, pdf));

    TVP_REQUIRE_TOOLS("pdfinfo", "pdftoppm");
    const QString out = pdf::Run("pdfinfo", { pdf });
    QVERIFY2(out.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(out));
    QVERIFY2(out.contains(QRegularExpression(QStringLiteral("Page size:\\s+") + sheet)), qPrintable(out));

    // At 25.4 dots an inch a dot is a millimetre.
    pdf::Run("pdftoppm", { QStringLiteral("-r"), QStringLiteral("25.4"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                           pdf, m_dir.filePath(QStringLiteral("page")) });
    const QImage page(m_dir.filePath(QStringLiteral("page.png")));
    QVERIFY(!page.isNull());
    QRect blue;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            if (c.blue() > 150 && c.red() < 100)
                blue |= QRect(x, y, 1, 1);
        }
    }
    QVERIFY(!blue.isEmpty());
    QVERIFY2(blue.left() >= 9 && blue.top() >= 9 && blue.right() <= page.width() - 10 && blue.bottom() <= page.height() - 10,
        qPrintable(QStringLiteral("%1,%2 %3x%4 on %5x%6").arg(blue.x()).arg(blue.y()).arg(blue.width()).arg(blue.height())
                       .arg(page.width()).arg(page.height())));
    // As large as the page holds it: the tall one takes the page's height, the wide one its width.
    QVERIFY2(blue.height() >= page.height() - 22 || blue.width() >= page.width() - 22, qPrintable(QString::number(blue.height())));
    // Its shape kept, within the dots its smoothed edges take.
    const double shape = double(size.width()) / size.height();
    const double narrow = std::max(blue.width(), blue.height()) * std::min(shape, 1 / shape);
    QVERIFY2(qAbs(std::min(blue.width(), blue.height()) - narrow) <= 2.5,
        qPrintable(QStringLiteral("%1x%2").arg(blue.width()).arg(blue.height())));

    // A print dialog that is cancelled prints nothing.
    QFile::remove(pdf);
    ModalAnswers answers;
    answers.Box().Reject();
    print->click();
    QVERIFY(answers.Done() && !answers.TimedOut());
    QVERIFY(!QFile::exists(pdf));
}

// Without a picture there is nothing to lay out: "Печать" is disabled and opens nothing.
void TestPixmapAndDateDialogs::noPictureNoPrint()
{
    ChoosePixmapDialog dialog(nullptr, QPixmap());
    QVERIFY(!Child<QPushButton>(&dialog, "printButton")->isEnabled());
    QVERIFY(QMetaObject::invokeMethod(&dialog, "on_printButton_clicked"));
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(dialog.GetPixmap()->isNull());
}

// A picture printed onto a queue from each window that shows one, the order form's map and the
// dealer's logo, carries the project's name in the queue, as every document's job does.
void TestPixmapAndDateDialogs::jobNamedAfterProject_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("order form's map") << "order";
    QTest::newRow("dealer's logo") << "dealer";
}

void TestPixmapAndDateDialogs::jobNamedAfterProject()
{
    QFETCH(QString, window);
    print_server::PrintServer server;
    TVP_REQUIRE(server.Start(), server.Why());
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(Picture(300, 200).save(&buffer, "PNG"));
    DocumentNames names;
    names.stem = QStringLiteral("/home/user/Кухня");
    ValDir tree(nullptr, QStringLiteral("Project"));
    std::unique_ptr<QWidget> opener;
    QAbstractButton* open = nullptr;
    if (window == QLatin1String("order")) {
        tree.SetBinary(tvp::order_keys::MapFileData, png);
        auto form = std::make_unique<DeliveryAndAssemblingForm>(nullptr, &tree, 1000.0);
        form->SetDocumentNames(names);
        open = Child<QAbstractButton>(form.get(), "attachMapButton");
        opener = std::move(form);
    } else {
        tree.SetBinary(QString(DealerData::dealerLogo), png);
        auto dialog = std::make_unique<DealerInfoDialog>(nullptr, &tree, true);
        dialog->SetDocumentNames(names);
        open = Child<QAbstractButton>(dialog.get(), "logoPixmapButton");
        opener = std::move(dialog);
    }
    ModalAnswers answers;
    answers.ThenOn<ChoosePixmapDialog>([](ChoosePixmapDialog* chooser) { Child<QPushButton>(chooser, "printButton")->click(); });
    answers.ThenOn<tvp::PrintDialog>([](tvp::PrintDialog* dialog) {
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    answers.ThenOn<ChoosePixmapDialog>([](ChoosePixmapDialog* chooser) { chooser->reject(); });
    open->click();
    QVERIFY(answers.Done() && !answers.TimedOut());
    QVERIFY(server.WaitCompleted(1));
    QCOMPARE(server.JobNames(), QStringList{ QStringLiteral("Рисунок — Кухня") });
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
