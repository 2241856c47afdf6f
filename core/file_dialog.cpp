#include "file_dialog.h"

#include "outside_text_widget.h"
#include "tvp_utils_widget.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QListView>
#include <QMessageBox>
#include <QLocale>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTimer>
#include <QTreeView>

#include <algorithm>

namespace tvp {

namespace {

// The file system model's columns: name, size, type, date modified.
enum Column { SizeColumn = 1, TypeColumn = 2, DateColumn = 3 };

// Rewrites the three texts Qt takes from the system's locale or lacks; the rest as Qt shows it.
class FileListTexts : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || !index.isValid())
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        const bool folder = files->isDir(source);
        switch (index.column()) {
        case SizeColumn:
            return folder ? QIdentityProxyModel::data(index, role) : QVariant(FileSizeText(files->size(source)));
        case TypeColumn:
            return folder ? QVariant(QCoreApplication::translate("FileDialog", "Папка"))
                          : QIdentityProxyModel::data(index, role);
        case DateColumn:
            return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
        default:
            return QIdentityProxyModel::data(index, role);
        }
    }
};

// A text as the digits of the font's widest one: the widest any number in that form can show.
QString WidestDigits(QString text, const QFontMetrics& metrics)
{
    QChar widest = QLatin1Char('0');
    for (char digit = '1'; digit <= '9'; ++digit)
        if (metrics.horizontalAdvance(QLatin1Char(digit)) > metrics.horizontalAdvance(widest))
            widest = QLatin1Char(digit);
    for (QChar& c : text)
        if (c.isDigit())
            c = widest;
    return text;
}

// The widest dates and sizes the list can show in the program's language: every month, before
// and after noon (a locale may write names or AM/PM), and each unit up to just below the next.
QStringList LongestTexts(int column, const QFontMetrics& metrics)
{
    QStringList texts;
    if (column == DateColumn) {
        for (int month = 1; month <= 12; ++month)
            for (const int hour : { 10, 22 })
                texts << QLocale().toString(QDateTime(QDate(2000, month, 28), QTime(hour, 58)), QLocale::ShortFormat);
    } else if (column == SizeColumn) {
        // Bytes up to terabytes.
        qint64 bytes = 1023;
        for (int unit = 0; unit < 5; ++unit) {
            texts << FileSizeText(bytes);
            bytes = bytes * 1024 + 1023;
        }
    }
    for (QString& text : texts)
        text = WidestDigits(text, metrics);
    return texts;
}

// What a cell of the view needs for a text, as its delegate measures it.
int CellWidth(const QAbstractItemView* view, const QString& text)
{
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.font = view->font();
    option.fontMetrics = view->fontMetrics();
    option.features = QStyleOptionViewItem::HasDisplay;
    option.text = text;
    return view->style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), view).width();
}

// Qt's file dialog fitted to its texts as it opens and as a folder's files come in: the places as
// wide as their entries; the size, type and date columns as wide as their titles, the widest size
// and date the program's language writes and the files listed; the names given what remains. Qt
// restores the layout the user left, which may have been made for another language or other
// files: a column wider than its texts stays so, a narrower one grows; places wider than their
// entries give the names the room they lack.
class FileDialogFit : public QObject
{
public:
    static inline const QString Name = QStringLiteral("fileDialogFit");

    explicit FileDialogFit(QFileDialog* dialog)
        : QObject(dialog)
        , m_dialog(dialog)
    {
        setObjectName(Name);
        dialog->installEventFilter(this);
        // The rows of a folder come in bursts from Qt's own thread, their types later still:
        // fitted once they have.
        m_again.setSingleShot(true);
        m_again.setInterval(0);
        connect(&m_again, &QTimer::timeout, this, [this]() { Fit(false); });
        if (auto* list = List()) {
            const QAbstractItemModel* files = list->model();
            connect(files, &QAbstractItemModel::rowsInserted, &m_again, qOverload<>(&QTimer::start));
            connect(files, &QAbstractItemModel::dataChanged, &m_again, qOverload<>(&QTimer::start));
            connect(files, &QAbstractItemModel::layoutChanged, &m_again, qOverload<>(&QTimer::start));
            connect(files, &QAbstractItemModel::modelReset, &m_again, qOverload<>(&QTimer::start));
        }
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Before QDialog places itself over its parent, so that it places the size it will have.
        if (watched == m_dialog && event->type() == QEvent::Show)
            Fit(true);
        // Qt's own questions (whether to replace a file, a name not found) take the dialog's title,
        // which Qt leaves room for in its own title bar's font only: the window manager would cut
        // it. Polished just before the box lays itself out to show.
        if (watched == m_dialog && event->type() == QEvent::ChildPolished) {
            auto* box = qobject_cast<QMessageBox*>(static_cast<QChildEvent*>(event)->child());
            if (box && box->layout() && !box->windowTitle().isEmpty() && !box->property(TitleKept).toBool()) {
                box->setProperty(TitleKept, true);
                KeepTitleWhole(box);
            }
        }
        return false;
    }

private:
    static constexpr const char* TitleKept = "tvpTitleKept";

    QTreeView* List() const { return m_dialog->findChild<QTreeView*>(QStringLiteral("treeView")); }

    // Opening, the dialog may grow within its screen for names to be read beside the other columns;
    // later only the columns change.
    void Fit(bool opening)
    {
        if (!m_dialog->isVisible())
            return;
        FitPlaces();
        QTreeView* list = List();
        if (!list)
            return;
        QHeaderView* header = list->header();
        int last = header->count() - 1;
        while (last > 0 && header->isSectionHidden(last))
            --last;
        int others = 0;
        for (int column = 1; column <= last; ++column) {
            if (header->isSectionHidden(column))
                continue;
            int needed = std::max(header->sectionSizeHint(column),
                                  static_cast<QAbstractItemView*>(list)->sizeHintForColumn(column));
            for (const QString& text : LongestTexts(column, list->fontMetrics()))
                needed = std::max(needed, CellWidth(list, text));
            if (header->sectionSize(column) < needed)
                header->resizeSection(column, needed);
            // The last column takes what the others leave.
            others += column == last && header->stretchLastSection() ? needed
                                                                      : std::max(header->sectionSize(column), needed);
        }
        // The room of the list, a scroll bar being kept for the files still to come.
        const int bar = list->verticalScrollBar()->isVisible()
            ? 0
            : list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
        int room = list->viewport()->width() - bar - others;
        const int average = list->fontMetrics().averageCharWidth();
        const int wanted = (opening ? NameChars : ShortNameChars) * average;
        // Places left wider than their entries give the names what they lack first.
        if (room < wanted)
            room += NarrowPlaces(wanted - room);
        if (opening && room < wanted) {
            const QRect area = AvailableScreenArea(m_dialog);
            const QMargins frame = FrameMargins(m_dialog);
            const int width = std::min(m_dialog->width() + wanted - room,
                                       area.width() - frame.left() - frame.right());
            if (width > m_dialog->width()) {
                room += width - m_dialog->width();
                m_dialog->resize(width, m_dialog->height());
            }
        }
        // Opening, the names take what the others leave; later they give way to them alone.
        if (opening || header->sectionSize(0) > room)
            header->resizeSection(0, std::max(room, ShortNameChars * average));
    }

    QSplitter* Splitter() const
    {
        auto* splitter = m_dialog->findChild<QSplitter*>(QStringLiteral("splitter"));
        return splitter && splitter->count() >= 2 ? splitter : nullptr;
    }

    // The width the places need for their entries; 0 without them.
    int PlacesNeed() const
    {
        auto* places = m_dialog->findChild<QListView*>(QStringLiteral("sidebar"));
        if (!places || !places->model())
            return 0;
        int needed = 0;
        for (int row = 0; row < places->model()->rowCount(); ++row)
            needed = std::max(needed, places->sizeHintForIndex(places->model()->index(row, 0)).width());
        needed += 2 * places->frameWidth();
        if (places->verticalScrollBar()->isVisible())
            needed += places->verticalScrollBar()->width();
        return needed;
    }

    // Moves the splitter between the places and the list by the change of the places' width.
    static void MovePlaces(QSplitter* splitter, int change)
    {
        QList<int> sizes = splitter->sizes();
        sizes[0] += change;
        sizes[1] -= change;
        splitter->setSizes(sizes);
    }

    void FitPlaces()
    {
        QSplitter* splitter = Splitter();
        // Closed by the user, the places stay closed.
        if (!splitter || splitter->sizes().at(0) <= 0)
            return;
        const int lacking = PlacesNeed() - splitter->sizes().at(0);
        if (lacking > 0)
            MovePlaces(splitter, lacking);
    }

    // Narrows places wider than their entries by up to `wanted`; what they gave.
    int NarrowPlaces(int wanted)
    {
        QSplitter* splitter = Splitter();
        if (!splitter || splitter->sizes().at(0) <= 0)
            return 0;
        const int given = std::min(wanted, splitter->sizes().at(0) - PlacesNeed());
        if (given <= 0)
            return 0;
        MovePlaces(splitter, -given);
        return given;
    }

    // The names' room when the dialog opens, and the least left them for the other columns, in
    // characters of the font.
    static constexpr int NameChars = 28;
    static constexpr int ShortNameChars = 16;

    QFileDialog* m_dialog;
    QTimer m_again;
};

// The dialog's settings every caller shares, its start given as a folder or a file's path.
void Prepare(QFileDialog& dialog, const QString& start)
{
    PrepareFileDialog(&dialog);
    if (start.isEmpty())
        return;
    const QFileInfo info(start);
    if (info.isDir()) {
        dialog.setDirectory(info.absoluteFilePath());
        return;
    }
    dialog.setDirectory(info.absolutePath());
    dialog.selectFile(info.fileName());
}

QString Chosen(QFileDialog& dialog)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

} // namespace

void PrepareFileDialog(QFileDialog* dialog)
{
    if (!dialog)
        return;
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    if (!dynamic_cast<FileListTexts*>(dialog->proxyModel()))
        dialog->setProxyModel(new FileListTexts(dialog));
    if (!dialog->findChild<QObject*>(FileDialogFit::Name, Qt::FindDirectChildrenOnly))
        new FileDialogFit(dialog);
}

QString FileSizeText(qint64 bytes)
{
    const QLocale locale;
    // Qt's own text below a kilobyte declines the unit wrongly in Russian ("0 байты").
    if (bytes < 1024)
        return QCoreApplication::translate("FileDialog", "%1 байт").arg(locale.toString(bytes));
    return locale.formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}

QString AskSaveFileName(
    QWidget* parent, const QString& caption, const QString& proposal, const QString& filter, QString* selectedFilter)
{
    QFileDialog dialog(parent, caption, QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    Prepare(dialog, proposal);
    if (selectedFilter && !selectedFilter->isEmpty())
        dialog.selectNameFilter(*selectedFilter);
    const QString chosen = Chosen(dialog);
    if (selectedFilter && !chosen.isEmpty())
        *selectedFilter = dialog.selectedNameFilter();
    return chosen;
}

QString AskOpenFileName(QWidget* parent, const QString& caption, const QString& start, const QString& filter)
{
    QFileDialog dialog(parent, caption, QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    Prepare(dialog, start);
    return Chosen(dialog);
}

QString AskExistingFolder(QWidget* parent, const QString& caption, const QString& start)
{
    QFileDialog dialog(parent, caption, QString());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    Prepare(dialog, start);
    return Chosen(dialog);
}

} // namespace tvp
