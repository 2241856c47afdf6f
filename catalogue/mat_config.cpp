#include "mat_config.h"

#include "log.h"
#include "material.h"
#include "program_globals.h"
#include "tvp_check.h"
#include "tvp_utils.h"
#include "valdir.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QIcon>

QMap<QString, MatConfig> g_matConfigs;

namespace {

// A value the entry leaves out reads as "-", and "-" means the field is absent.
QString ReadField(const ValDir* entry, const char* key)
{
    const QString text = entry->GetString(QLatin1String(key), QStringLiteral("-"));
    return text == QLatin1String("-") ? QString() : text;
}

using tvp::CanMakePixmaps;

// A name (real text) in the catalogue's stored form, so that it can stand in for a stored text.
QString StoredForm(const QString& text)
{
    return QString::fromLatin1(tvp::ToWindows1251(text));
}

} // namespace

MatConfig::MatConfig(const ValDir* entry)
{
    TVP_CHECK(entry);
    if (!entry)
        return;
    m_name = entry->GetName();
    m_userName = ReadField(entry, "userName");
    m_similarName = ReadField(entry, "similarName");
    m_headConfig = ReadField(entry, "headConfig");

    const QString matIcon = ReadField(entry, "matIcon");
    if (matIcon.isNull())
        return;
    // Material::Find reports a material that is not there.
    const Material* material = Material::Find(tvp::CatalogueText(matIcon) + QStringLiteral(".tvm"));
    if (!material)
        return;
    m_hasPreview = true;
    if (CanMakePixmaps())
        m_preview = material->GetPreviewPixmap();
}

void MatConfig::LoadAll(const ValDir* folder)
{
    TVP_CHECK(folder);
    if (!folder)
        return;
    // The dialog's range already counts the configurations; carry on from where the textures
    // and materials left it.
    int value = GetInitProgressDialogValue();
    // The lines trace the start-up progress dialog; without one they say nothing worth a warning.
    const auto logProgress = g_initProgressDialog ? tvp::LogWarning : tvp::LogDebug;
    logProgress(QStringLiteral("progress before all matconfigs: %1").arg(value));
    for (const ValDir* entry = folder->GetFirstChildDir(); entry; entry = entry->GetNextSiblingDir()) {
        if (g_initProgressDialog)
            SetInitProgressDialogValue(value++);
        g_matConfigs.insert(entry->GetName(), MatConfig(entry));
    }
    logProgress(QStringLiteral("progress after all matconfigs: %1").arg(value));

    // The registry iterates in name order, so each group lists its names ascending.
    QMap<QString, QStringList> groups;
    for (MatConfig& config : g_matConfigs) {
        if (config.m_similarName.isEmpty())
            config.m_similars = QStringList { config.m_name };
        else
            groups[config.m_similarName].append(config.m_name);
    }
    for (MatConfig& config : g_matConfigs) {
        if (!config.m_similarName.isEmpty())
            config.m_similars = groups.value(config.m_similarName);
    }
}

const MatConfig* MatConfig::GetMatConfig(const QString& name)
{
    const auto it = g_matConfigs.constFind(name);
    if (it != g_matConfigs.constEnd())
        return &*it;
    tvp::LogWarning(
        tr("MatConfig::GetMatConfig: поиск несуществующей фабричной конфигурации '%1'").arg(name));
    return nullptr;
}

void MatConfig::FillComboBox(QComboBox* box)
{
    TVP_CHECK(box);
    if (!box)
        return;
    box->addItem(QIcon(), tr("<Все>"), QString());
    for (const MatConfig& config : std::as_const(g_matConfigs)) {
        if (!config.IsHead())
            continue;
        const QIcon icon = config.m_hasPreview && !config.m_preview.isNull() ? QIcon(config.m_preview) : QIcon();
        box->addItem(icon, tvp::CatalogueText(config.m_userName), config.m_name);
    }
}

QString MatConfig::GetHeadUserName() const
{
    const QString own = m_userName.isEmpty() ? StoredForm(m_name) : m_userName;
    if (m_headConfig.isEmpty())
        return own;
    const QString headName = tvp::CatalogueText(m_headConfig);
    if (headName == m_name)
        return own;
    const MatConfig* head = GetMatConfig(headName);
    if (!head)
        return QString();
    return head->m_userName.isEmpty() ? m_headConfig : head->m_userName;
}

QString MatConfig::ColourName(const QString& code)
{
    // A code the catalogue does not list is shown as it is, without a warning per row.
    const auto it = g_matConfigs.constFind(code);
    const QString head = it != g_matConfigs.constEnd() && it->IsOk() ? tvp::CatalogueText(it->GetHeadUserName()) : QString();
    return head.isEmpty() ? code : head;
}

QString MatConfig::OwnColourName(const QString& code)
{
    const auto it = g_matConfigs.constFind(code);
    const QString own = it != g_matConfigs.constEnd() && it->IsOk() ? tvp::CatalogueText(it->GetUserName()) : QString();
    return own.isEmpty() ? ColourName(code) : own;
}

void MatConfig::Log() const
{
    tvp::LogBeginGroup(tvp::EscapeHtmlNoBreak(m_name));
    tvp::LogInfo(tr("userName = %1").arg(tvp::EscapeHtmlNoBreak(tvp::FromWindows1251(m_userName))));
    tvp::LogInfo(tr("headConfig = %1").arg(tvp::EscapeHtmlNoBreak(tvp::FromWindows1251(m_headConfig))));
    tvp::LogInfo(tr("similarName = %1").arg(tvp::EscapeHtmlNoBreak(tvp::FromWindows1251(m_similarName))));
    QStringList similars;
    for (const QString& name : m_similars)
        similars << tvp::EscapeHtmlNoBreak(name);
    tvp::LogList(QStringLiteral("similars:"), similars);
    tvp::LogEndGroup();
}

void MatConfig::LogAll()
{
    for (const MatConfig& config : std::as_const(g_matConfigs))
        config.Log();
}

void MatConfig::ClearAll()
{
    g_matConfigs.clear();
}
