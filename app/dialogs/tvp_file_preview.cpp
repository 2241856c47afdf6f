#include "tvp_file_preview.h"

#include "ddval_file.h"
#include "file_dialog.h"
#include "order_keys.h"
#include "project_file.h"
#include "outside_text_widget.h"
#include "tvp_utils.h"
#include "tvp_utils_widget.h"
#include "valdir.h"

#include <QBuffer>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QLocale>
#include <QPixmap>
#include <QSplitter>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>
#include <memory>

namespace {

constexpr int PanelWidth = 270;
constexpr int PanelHeight = 400;

const QString OptionsDir = QStringLiteral("Options");

// The order and customer values live in the project root; older projects and the organisation
// data have them in "Options".
QString ProjectValue(const ValDir* root, const ValDir* options, const QString& key)
{
    const QString value = root->GetUnicodeString(key, QString());
    if (!value.isEmpty() || !options)
        return value;
    return options->GetUnicodeString(key, QString());
}

// The most pixels a picture decoded for the panel may have: the view writes one 250 pixels wide,
// and a larger one takes longer to decode than a preview may wait.
constexpr qint64 MostPicturePixels = 2048 * 2048;

// The picture through Qt's image reader, no wider than width: a damaged or oversized picture gives
// a null image.
QImage DecodePreview(const QByteArray& bytes, int width)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    const QSize size = reader.size();
    if (!size.isValid() || qint64(size.width()) * size.height() > MostPicturePixels)
        return QImage();
    const QImage image = reader.read();
    return image.width() > width ? image.scaledToWidth(width, Qt::SmoothTransformation) : image;
}

} // namespace

TvpFilePreview::TvpFilePreview(QWidget* parent)
    : QWidget(parent)
{
    m_pictureLabel = new QLabel(this);
    m_pictureLabel->setObjectName(QStringLiteral("pictureLabel"));
    m_textLabel = new QLabel(this);
    m_textLabel->setObjectName(QStringLiteral("textLabel"));
    m_textLabel->setTextFormat(Qt::RichText);
    m_textLabel->setWordWrap(true);
    m_layout = new QVBoxLayout(this);
    m_layout->addWidget(m_pictureLabel);
    m_layout->addWidget(m_textLabel);
    m_layout->addStretch();
    setFixedSize(PanelWidth, PanelHeight);
}

void TvpFilePreview::Clear()
{
    m_pictureLabel->setPixmap(QPixmap());
}

QString TvpFilePreview::FormatLine(const QString& label, const QString& value)
{
    return QStringLiteral("<b>%1:</b> %2<br>").arg(label, value);
}

void TvpFilePreview::previewUrl(const QUrl& url)
{
    // Whatever the file is, the panel shows nothing of another one.
    m_pictureLabel->setPixmap(QPixmap());
    m_textLabel->setText(QString());
    setFixedSize(PanelWidth, PanelHeight);
    const QString path = url.isLocalFile() ? url.toLocalFile() : url.path();
    QString folder, baseName, extension;
    tvp::SplitPath(folder, baseName, extension, path, '/');
    if (extension.compare(QLatin1String("tvp"), Qt::CaseInsensitive) != 0)
        return;
    // Read as the open reads it: of a folder given twice, the same one.
    const std::unique_ptr<ValDir> root(ProjectFile::Load(path));
    if (!root)
        return;

    const QMargins margins = m_layout->contentsMargins();
    const int width = PanelWidth - margins.left() - margins.right();
    if (const ValDir* view = root->FindDir(QStringLiteral("View"))) {
        const QByteArray bytes = view->GetBinary(QStringLiteral("preview"));
        const QImage image = bytes.isEmpty() ? QImage() : DecodePreview(bytes, PanelWidth);
        if (!image.isNull())
            m_pictureLabel->setPixmap(QPixmap::fromImage(image));
    }

    const ValDir* options = root->FindDir(OptionsDir);
    const QString keys[] = { tvp::order_keys::OrderNumber, QStringLiteral("orgName"), tvp::order_keys::Customer,
        tvp::order_keys::Designer, tvp::order_keys::Notes };
    const QString labels[] = { tr("Order ID"), tr("Dealer"), tr("Customer"), tr("Designer"), tr("Notes") };
    bool anyAtRoot = false;
    for (const QString& key : keys)
        anyAtRoot = anyAtRoot || root->HasValue(key);
    if (!options && !anyAtRoot)
        return;
    const QFileInfo info(path);
    QString text;
    // The lines the summary has room for below the picture; each line measured in bold, the
    // wider of the label's two fonts.
    QFont bold = m_textLabel->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    const int pictureHeight = m_pictureLabel->pixmap().isNull() ? 0 : m_pictureLabel->pixmap().height();
    int room = (PanelHeight - margins.top() - margins.bottom() - pictureHeight - 2 * m_layout->spacing())
        / metrics.lineSpacing();
    const auto addLine = [&](const QString& label, const QString& value, int lines) {
        // A value from the file: on as many lines as it is given, its line breaks kept.
        const QString prefix = label + QStringLiteral(": ");
        const QString shown = tvp::FitOutsideLines(prefix + value, bold, width, std::max(1, lines)).mid(prefix.size());
        room -= metrics.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, prefix + shown).height()
            / metrics.lineSpacing();
        text += FormatLine(label, tvp::EscapeHtmlWrapping(shown).replace(QLatin1Char('\n'), QLatin1String("<br>")));
    };
    if (!info.isWritable()) {
        text += tr("<center><u>Только чтение</u></center>");
        --room;
    }
    // Day names in the program's language: its default locale.
    addLine(tr("Date"), QLocale().toString(info.lastModified(), tr("hh:mm dddd dd.MM.yyyy")), 2);
    QStringList values;
    for (const QString& key : keys)
        values << ProjectValue(root.get(), options, key);
    for (int i = 0; i < int(std::size(keys)); ++i) {
        if (values.at(i).isEmpty())
            continue;
        // Each value gets a line; what is left goes to those before, notes last, a few lines each.
        int later = 0;
        for (int j = i + 1; j < int(std::size(keys)); ++j)
            later += values.at(j).isEmpty() ? 0 : 1;
        addLine(labels[i], values.at(i), std::min(tvp::OutsideValueLines, room - later));
    }
    m_textLabel->setText(text);
}

void TvpFilePreview::FitFileDialog(QFileDialog* dialog)
{
    // Room for the list and the panel, within the screen; the columns and places are fitted to
    // their texts as every file dialog is (tvp::PrepareFileDialog).
    const QRect area = tvp::AvailableScreenArea(dialog);
    const QSize wanted(std::clamp(area.width() * 9 / 10, 800, 1100), std::clamp(area.height() * 7 / 10, 400, 700));
    dialog->resize(wanted.boundedTo(area.size() - QSize(8, 34)));
}

TvpFilePreview* TvpFilePreview::AttachTo(QFileDialog* dialog)
{
    tvp::PrepareFileDialog(dialog);
    auto* preview = new TvpFilePreview(dialog);
    preview->setObjectName(QStringLiteral("tvpFilePreview"));
    // The dialog's own splitter holds the places and the file list; the panel goes to their right.
    if (auto* splitter = dialog->findChild<QSplitter*>(QStringLiteral("splitter"))) {
        splitter->addWidget(preview);
        splitter->setCollapsible(splitter->indexOf(preview), false);
    } else if (auto* grid = qobject_cast<QGridLayout*>(dialog->layout())) {
        grid->addWidget(preview, 0, grid->columnCount(), grid->rowCount(), 1);
    }
    connect(dialog, &QFileDialog::currentChanged, preview,
        [preview](const QString& path) { preview->previewUrl(QUrl::fromLocalFile(path)); });
    FitFileDialog(dialog);
    return preview;
}
