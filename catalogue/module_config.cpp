#include "module_config.h"

#include "base.h"
#include "log.h"
#include "module.h"
#include "tvp_check.h"
#include "tvp_utils.h"
#include "valdir.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>

namespace {

// Pixmaps abort the program without a GUI application (tvptool runs some commands without one).
bool CanMakePixmaps()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

} // namespace

ModuleConfig::ModuleConfig(const std::shared_ptr<Module>& module, ValDir* folder, bool full)
    : ValDirBasedClass(folder, false)
    , m_module(module)
{
    TVP_CHECK(module);
    // Without a folder there is nothing to name or show, also for a full configuration.
    if (!full || !folder)
        return;

    const QString folderName = folder->GetName();
    if (!folderName.isEmpty()) {
        const QStringList parts = folderName.split(QLatin1Char('@'), Qt::KeepEmptyParts);
        if (parts.size() == 1) {
            m_name = folderName;
        } else {
            m_name = parts.at(1);
            QString line;
            if (m_module) {
                m_module->EnsureLoaded();
                line = tvp::CatalogueText(m_module->GetLine());
            }
            g_matConfigUsage[m_name].append(parts.at(0) + QStringLiteral(" (") + line + QLatin1Char(')'));
        }
    }
    LoadPhoto();
}

ModuleConfig::~ModuleConfig() = default;

void ModuleConfig::LoadPhoto()
{
    const QString format = m_valDir->GetString(QStringLiteral("imageFormat"), QString());
    const QByteArray bytes = m_valDir->GetBinary(QStringLiteral("image"));
    if (bytes.isEmpty())
        return;

    QImage photo;
    const QByteArray formatName = format.toLatin1();
    if (!photo.loadFromData(bytes, formatName.isEmpty() ? nullptr : formatName.constData()) || photo.isNull()) {
        tvp::LogWarning(g_currentModulePath + tr(" - Невозможно загрузить фотографию конфигурации"));
        return;
    }
    QImage preview = MakePreview(photo);
    if (CanMakePixmaps())
        m_photo = std::make_shared<QPixmap>(QPixmap::fromImage(preview));
    else
        m_photoImage = std::move(preview);
    m_hasPhoto = true;
}

std::shared_ptr<QPixmap> ModuleConfig::GetPhoto() const
{
    if (!m_photo && !m_photoImage.isNull() && CanMakePixmaps()) {
        m_photo = std::make_shared<QPixmap>(QPixmap::fromImage(m_photoImage));
        m_photoImage = QImage();
    }
    return m_photo;
}

QImage ModuleConfig::GetPhotoImage() const
{
    return m_photo ? m_photo->toImage() : m_photoImage;
}

QImage ModuleConfig::MakePreview(const QImage& photo)
{
    QImage preview(PreviewSize, PreviewSize, QImage::Format_RGB32);
    preview.fill(Qt::white);
    QImage scaled = photo.width() > PreviewSize ? photo.scaledToWidth(PreviewSize, Qt::SmoothTransformation) : photo;
    QPainter painter(&preview);
    painter.drawImage(QPoint((PreviewSize - scaled.width()) / 2, PreviewSize - scaled.height()), scaled);
    painter.end();
    return preview;
}

QStringList ModuleConfig::ParseMatConfigName(const QString& name)
{
    QStringList parts;
    QString part;
    auto flush = [&parts](const QString& text) {
        const QStringList dotted = text.split(QLatin1Char('.'));
        if (dotted.size() > 2)
            tvp::LogWarning(QStringLiteral("ModuleConfig::ParseMatConfigName: listDotSep.count() > 2"));
        parts += dotted;
    };
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char(')')) {
            flush(part);
            part.clear();
        } else {
            part += c;
        }
    }
    flush(part);
    return parts;
}
