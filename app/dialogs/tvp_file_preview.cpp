#include "tvp_file_preview.h"

#include "ddval_file.h"
#include "file_dialog.h"
#include "order_keys.h"
#include "tvp_utils.h"
#include "tvp_utils_widget.h"
#include "valdir.h"

#include <QBuffer>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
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

// The picture through Qt's image reader, which keeps its allocation limit: a damaged or
// oversized picture gives a null image.
QImage DecodePreview(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    return reader.read();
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
    const QString path = url.isLocalFile() ? url.toLocalFile() : url.path();
    QString folder, baseName, extension;
    tvp::SplitPath(folder, baseName, extension, path, '/');
    if (extension.compare(QLatin1String("tvp"), Qt::CaseInsensitive) != 0)
        return;
    const std::unique_ptr<ValDir> root(DDValFile::Load(path, QStringLiteral("scene")));
    if (!root)
        return;

    if (const ValDir* view = root->FindDir(QStringLiteral("View"))) {
        const QByteArray bytes = view->GetBinary(QStringLiteral("preview"));
        if (bytes.isEmpty()) {
            m_pictureLabel->setPixmap(QPixmap());
        } else {
            const QImage image = DecodePreview(bytes);
            if (image.isNull())
                Clear();
            else
                m_pictureLabel->setPixmap(QPixmap::fromImage(image));
        }
    } else {
        Clear();
    }

    const ValDir* options = root->FindDir(OptionsDir);
    const QString keys[] = { tvp::order_keys::OrderNumber, QStringLiteral("orgName"), tvp::order_keys::Customer,
        tvp::order_keys::Designer, tvp::order_keys::Notes };
    const QString labels[] = { tr("Order ID"), tr("Dealer"), tr("Customer"), tr("Designer"), tr("Notes") };
    bool anyAtRoot = false;
    for (const QString& key : keys)
        anyAtRoot = anyAtRoot || root->HasValue(key);
    if (!options && !anyAtRoot) {
        m_textLabel->setText(QString());
    } else {
        const QFileInfo info(path);
        QString text;
        if (!info.isWritable())
            text += tr("<center><u>Только чтение</u></center>");
        // Day names in the program's language: its default locale.
        text += FormatLine(tr("Date"), QLocale().toString(info.lastModified(), tr("hh:mm dddd dd.MM.yyyy")));
        for (int i = 0; i < int(std::size(keys)); ++i) {
            const QString value = ProjectValue(root.get(), options, keys[i]);
            // The panel is narrow: a long note wraps, its lines kept.
            if (!value.isEmpty())
                text += FormatLine(labels[i], tvp::EscapeHtmlWrapping(value).replace(QLatin1Char('\n'), QLatin1String("<br>")));
        }
        m_textLabel->setText(text);
    }
    setFixedSize(PanelWidth, PanelHeight);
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
