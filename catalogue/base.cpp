#include "base.h"

#include "ddval_file.h"
#include "log.h"
#include "tvp_check.h"
#include "tvp_utils.h"
#include "valdir.h"
#include "version.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <cmath>
#include <vector>

QMap<QString, std::shared_ptr<Base>> g_bases;
double g_priceCoef = 1.0;
QString g_anturageLine;
QString g_lampModule;
Vec3 g_ambientLight { 0.0f, 0.0f, 0.0f };

const QString Base::Subtype = QStringLiteral("tvp_base");

namespace {

// Every catalogue tree ever loaded. They are never freed (textures, materials, folder items and
// modules point into them), but stay reachable so that leak checkers do not report them.
std::vector<ValDir*>& KeptTrees()
{
    static auto* trees = new std::vector<ValDir*>;
    return *trees;
}

// A decimal comma is read like a point: a catalogue written with "1,5" must not price
// everything at 0. Anything else that is not a finite number gives 0.
double ParseCoefficient(const QString& text)
{
    double value = 0.0;
    return tvp::ParseDecimal(text, &value) && std::isfinite(value) ? value : 0.0;
}

} // namespace

Base::Base(ValDir* root)
    : ValDirBasedClass(root, true)
{
    TVP_CHECK(root);
    if (!root)
        return;

    // Without "global" the settings keep the values they had, from an earlier catalogue or
    // their start values.
    if (const ValDir* global = root->FindDir(QStringLiteral("global"))) {
        g_priceCoef = ParseCoefficient(global->GetString(QStringLiteral("priceCoef"), QStringLiteral("1.0")));
        g_anturageLine = global->GetString(QStringLiteral("anturageLine"), QString());
        g_lampModule = global->GetString(QStringLiteral("lampModule"), QString());
        if (const ValDir* ambient = global->FindDir(QStringLiteral("ambientLight"))) {
            g_ambientLight = Vec3(ambient->GetFloat(QStringLiteral("red"), 0.0f),
                ambient->GetFloat(QStringLiteral("green"), 0.0f), ambient->GetFloat(QStringLiteral("blue"), 0.0f));
        }
    }
    // The version lives in the root, not in "global".
    g_baseVersion = root->GetString(QStringLiteral("version"), QString());
}

std::shared_ptr<Base> Base::Load(const QString& path, DDValFile::Status* status)
{
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        const DDValFile::Status failure = DDValFile::OpenFailure(file, errno);
        tvp::LogWarning(tr("Не найден файл базы.") + QStringLiteral(" \"%1\": ").arg(path) + failure.reason);
        if (status)
            *status = failure;
        return nullptr;
    }
    return Load(&file, path, status);
}

std::shared_ptr<Base> Base::Load(QIODevice* device, const QString& path, DDValFile::Status* status)
{
    if (!device || !device->isReadable()) {
        tvp::LogWarning(tr("Не найден файл базы.") + QStringLiteral(" \"%1\"").arg(path));
        if (status)
            *status = DDValFile::OpenFailure(QFile(path), 0);
        return nullptr;
    }
    // The old entry goes first, so a refused file leaves no entry for its path.
    g_bases.remove(path);

    ValDir* root = DDValFile::Load(device, Subtype, path, status);
    if (!root) {
        tvp::LogWarning(tr("Невозможно загрузить базу, возможно формат файла неверен или не поддерживается "
                           "текущей версией программы")
            + QStringLiteral(" \"%1\"").arg(path));
        return nullptr;
    }
    KeptTrees().push_back(root);
    auto base = std::make_shared<Base>(root);
    g_bases.insert(path, base);
    return base;
}

std::shared_ptr<Base> Base::FindLoaded(const QString& path)
{
    return g_bases.value(path);
}

void Base::ClearLoaded()
{
    g_bases.clear();
}
