#pragma once

// The demo content as a test fixture: written by the generator into a temporary folder, and
// opened the way the program opens a catalogue.

#include "base.h"
#include "catalogue_folder.h"
#include "demo_content.h"
#include "mat_config.h"
#include "material.h"
#include "texture_worker.h"
#include "valdir.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <map>
#include <memory>

namespace fixture {

// Modules of the demo catalogue that tests place.
inline const QString Wardrobe = QStringLiteral("Cabinets/Wardrobe.module");
inline const QString Bookcase = QStringLiteral("Shelving/Bookcase.module");
inline const QString WallCabinet = QStringLiteral("Shelving/WallCabinet.module");

// What write puts into a folder, copied into folder: written once for the run under key, into a
// folder of its own, and copied after. Generating the content takes seconds, which a test that
// lays out a fresh folder for each case would spend on every case; a copy takes milliseconds and
// leaves the same files. Where TVP_FIXTURE_CACHE names a folder (the test script's, for one run of
// one build), the test programs share it: the first to need a key writes it there under a lock,
// the others wait and copy. False with the reason in error.
inline bool CopyWritten(const QString& key, const std::function<bool(const QString& folder, QString* error)>& write,
    const QString& folder, QString* error)
{
    struct Written
    {
        std::unique_ptr<QTemporaryDir> own;
        QString path;
        bool ok = false;
        QString error;
    };
    static std::map<QString, std::unique_ptr<Written>> written;
    std::unique_ptr<Written>& entry = written[key];
    if (!entry) {
        entry = std::make_unique<Written>();
        const QString shared = qEnvironmentVariable("TVP_FIXTURE_CACHE");
        if (!shared.isEmpty() && QDir().mkpath(shared)) {
            const QDir cache(shared);
            const QString name = QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex());
            QLockFile lock(cache.filePath(name + QStringLiteral(".lock")));
            // A writer under load may take longer than any fixed age: only a dead holder's lock is stale.
            lock.setStaleLockTime(0);
            if (lock.lock()) {
                entry->path = cache.filePath(name);
                if (QFileInfo::exists(entry->path)) {
                    entry->ok = true;
                } else {
                    // Written aside and renamed: a folder under its name is always whole.
                    QTemporaryDir fresh(cache.filePath(name + QStringLiteral(".XXXXXX")));
                    entry->ok = fresh.isValid() && write(fresh.path(), &entry->error)
                        && QDir().rename(fresh.path(), entry->path);
                    if (entry->ok)
                        fresh.setAutoRemove(false);
                    else if (entry->error.isEmpty())
                        entry->error = QStringLiteral("the fixture %1 is not kept in %2").arg(key, shared);
                }
            }
        }
        if (!entry->ok && entry->error.isEmpty()) {
            entry->own = std::make_unique<QTemporaryDir>();
            entry->path = entry->own->path();
            entry->ok = entry->own->isValid() && write(entry->path, &entry->error);
        }
    }
    if (!entry->ok) {
        *error = entry->error;
        return false;
    }
    const QDir from(entry->path);
    QDirIterator files(from.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString source = files.next();
        const QString target = QDir(folder).filePath(from.relativeFilePath(source));
        QFile::remove(target);
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !QFile::copy(source, target)) {
            *error = QStringLiteral("%1 is not copied to %2").arg(source, target);
            return false;
        }
    }
    return true;
}

// A temporary folder that the demo content generator writes into; it goes with the fixture.
// Tests make it the current folder, where soft-check records land.
class DemoFolder
{
public:
    bool IsValid() const { return m_dir.isValid(); }
    bool MakeCurrent() const { return QDir::setCurrent(m_dir.path()); }
    // The folder, or a file or subfolder in it.
    QString Path(const QString& name = QString()) const { return name.isEmpty() ? m_dir.path() : m_dir.filePath(name); }
    // Where WriteCatalogue and WriteContent put the catalogue file for the options.
    QString CataloguePath(const DemoOptions& options = DemoOptions(), const QString& subfolder = QString()) const
    {
        return QDir(Path(subfolder)).filePath(DemoCatalogueFileName(options));
    }

    // The catalogue alone, into the folder or a subfolder of it; false with the reason in Error().
    bool WriteCatalogue(const DemoOptions& options = DemoOptions(), const QString& subfolder = QString())
    {
        return WriteDemoCatalogue(Path(subfolder), options, &m_error);
    }
    // The catalogue and "content.v".
    bool WriteContent(const DemoOptions& options = DemoOptions(), const QString& subfolder = QString())
    {
        return WriteDemoContent(Path(subfolder), options, &m_error);
    }
    const QString& Error() const { return m_error; }

private:
    QTemporaryDir m_dir;
    QString m_error;
};

// A catalogue opened in the program's order: the file, its textures (into the current texture
// worker, when there is one), its materials, the folder tree, which creates and registers every
// module, and its colour configurations. Nothing is loaded beyond what opening loads.
struct OpenedCatalogue
{
    std::shared_ptr<Base> base;
    std::unique_ptr<CatalogueFolder> root;

    explicit operator bool() const { return base && root; }
};

inline OpenedCatalogue OpenCatalogue(const QString& path)
{
    OpenedCatalogue opened;
    opened.base = Base::Load(path);
    if (!opened.base)
        return opened;
    ValDir* root = opened.base->GetValDir();
    if (ValDir* textures = root->FindDir(QStringLiteral("textures")))
        TextureWorker::LoadFolder(textures);
    if (ValDir* materials = root->FindDir(QStringLiteral("materials")))
        Material::LoadAll(materials);
    ValDir* modules = root->FindDir(QStringLiteral("modules"));
    if (!modules)
        return opened;
    opened.root = CatalogueFolder::Load(modules);
    if (const ValDir* matConfigs = root->FindDir(QStringLiteral("matconfigs")))
        MatConfig::LoadAll(matConfigs);
    return opened;
}

} // namespace fixture
