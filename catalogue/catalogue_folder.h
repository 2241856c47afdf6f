#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

class Module;
class QPixmap;
class ValDir;

// The "type" of a catalogue folder's "_dir.val".
enum FolderType {
    FolderType_Hidden = -1,
    FolderType_Plain = 0,
    FolderType_Merged = 1,
    FolderType_MergeChildren = 2,
};

// One visible folder of the catalogue's "modules", over its ValDir (not owned). Loading the root
// walks the whole folder and creates and registers every module met on the way, also those of
// hidden folders; merged folders give their modules to the folder that shows them.
class CatalogueFolder
{
    // The catalogue browser's texts, kept under the name the translations know them by.
    Q_DECLARE_TR_FUNCTIONS(BaseTreeItem)

public:
    // The root over "modules", which every module created on the way is given as its folder.
    static std::unique_ptr<CatalogueFolder> Load(ValDir* modules);

    CatalogueFolder(const CatalogueFolder&) = delete;
    CatalogueFolder& operator=(const CatalogueFolder&) = delete;
    ~CatalogueFolder();

    ValDir* GetValDir() const { return m_folder; }
    // The catalogue path; tr("Корневая папка") for the root.
    const QString& GetPath() const { return m_path; }
    // The folder's name, or the decoded "dirName" of its "_dir.val" when that is set.
    const QString& GetCaption() const { return m_caption; }
    // The modules this folder lists, in the order they were met. Shared: two entries of one path
    // leave the registry with the second, and the first must stay valid for the browser.
    const QList<std::shared_ptr<Module>>& GetModules() const { return m_modules; }
    // The folder's "thumbnail.png"; null when it has none (a null pixmap when it is not a PNG).
    const std::shared_ptr<QPixmap>& GetThumbnail() const { return m_thumbnail; }
    const std::vector<std::unique_ptr<CatalogueFolder>>& GetChildren() const { return m_children; }

private:
    CatalogueFolder(ValDir* modules, ValDir* folder, const QString& path);

    // Creates and registers the modules of a hidden folder and all its subfolders.
    void LoadPrivateDirectory(ValDir* folder, const QString& path);

    // Children of a folder shown by this one; the root and the deeper folders alike.
    void LoadFolderEntries(ValDir* folder, const QString& path);
    // Adds the modules of a merged folder, and of its subfolders that are not hidden, to this one.
    void LoadDirectoryInto(ValDir* folder, const QString& path);
    void AppendModule(ValDir* entry, const QString& path);

    // The catalogue's "modules", which the modules' slots resolve their groups in.
    ValDir* m_modulesFolder = nullptr;
    ValDir* m_folder = nullptr;
    QString m_path;
    QString m_caption;
    QList<std::shared_ptr<Module>> m_modules;
    std::shared_ptr<QPixmap> m_thumbnail;
    std::vector<std::unique_ptr<CatalogueFolder>> m_children;
};
