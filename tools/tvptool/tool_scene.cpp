/*
 * ToolScene owns what a command needs to work on a project: the catalogue, its tree, the project's
 * tree and a SceneManager. Open and OpenWithoutProject both go through Load. Load loads the
 * catalogue, then the project or an empty root holding only "Instances", then the materials, the
 * tree and the material configurations, and reads the instances into the scene. SaveAs writes the
 * scene into a clone of the project. The free functions resolve and load the dealer data and print
 * instance trees. The destructor drops the scene before the catalogue state it depends on.
 */
#include "tool_scene.h"
#include "project_scene.h"
#include "tool_catalogue.h"
#include "tool_io.h"

#include "base.h"
#include "catalogue_folder.h"
#include "catalogue_state.h"
#include "ddval_file.h"
#include "project_file.h"
#include "dealer_data.h"
#include "dealer_info.h"
#include "def_room.h"
#include "geometry_state.h"
#include "mat_config.h"
#include "material.h"
#include "module.h"
#include "module_instance.h"
#include "scene_manager.h"
#include "scene_state.h"
#include "valdir.h"

#include <QDir>
#include <QFileInfo>

ToolScene::ToolScene()
    : m_scene(std::make_unique<SceneManager>())
{
}

ToolScene::~ToolScene()
{
    // The instances hold modules: they go before the catalogue.
    m_scene.reset();
    ResetSceneState();
    m_tree.reset();
    ResetCatalogueState();
    ResetGeometryState();
}

int ToolScene::Open(const QString& basePath, const QString& projectPath, const QString& who)
{
    // An empty path is refused here, since Load would take it as a request for no project.
    if (projectPath.isEmpty()) {
        Err() << who << ": cannot read the placed modules of the project " << projectPath << '\n';
        return 1;
    }
    return Load(basePath, projectPath, who);
}

int ToolScene::OpenWithoutProject(const QString& basePath, const QString& who)
{
    return Load(basePath, QString(), who);
}

void ToolScene::LoadRoom(DefaultRoom& room) const
{
    // With no project loaded, the room keeps what it has.
    if (ValDir* folder = m_project ? m_project->FindDir(QStringLiteral("Room")) : nullptr)
        room.Load(folder);
}

int ToolScene::Load(const QString& basePath, const QString& projectPath, const QString& who)
{
    ValDir* modules = nullptr;
    m_base = LoadCatalogue(basePath, who, &modules);
    if (!m_base) {
        Err() << who << ": cannot open the catalogue " << basePath << '\n';
        return 1;
    }
    if (projectPath.isEmpty()) {
        // An empty project still gets an "Instances" folder, so reading places nothing and SaveAs
        // has a tree to write into.
        m_project = std::make_unique<ValDir>(nullptr, QStringLiteral("root"));
        m_project->NewDir(QStringLiteral("Instances"));
    } else {
        m_project.reset(ProjectFile::Load(projectPath));
    }
    ValDir* instances = m_project ? m_project->FindDir(QStringLiteral("Instances")) : nullptr;
    // Covers both a project file that could not be read and one without "Instances".
    if (!instances) {
        Err() << who << ": cannot read the placed modules of the project " << projectPath << '\n';
        return 1;
    }
    ValDir* root = m_base->GetValDir();
    if (ValDir* materials = root->FindDir(QStringLiteral("materials")))
        Material::LoadAll(materials);
    // The tree is built after the materials are loaded; material configurations follow, and a
    // catalogue without either folder skips it.
    m_tree = CatalogueFolder::Load(modules);
    if (const ValDir* matConfigs = root->FindDir(QStringLiteral("matconfigs")))
        MatConfig::LoadAll(matConfigs);
    ProjectScene::ReadInstances(*m_scene, m_project.get());
    return 0;
}

bool ToolScene::SaveAs(const QString& path, const QString& who) const
{
    // Reading gave every folder its children in reverse order; a clone turns them back.
    const std::unique_ptr<ValDir> copy(m_project->Clone(nullptr));
    // The instances are written into the copy, so m_project keeps what was read and each save
    // starts from the same tree.
    ProjectScene::WriteInstances(*m_scene, copy.get());
    QString cause;
    // On failure, cause holds the reason that is printed.
    if (!DDValFile::Save(path, QStringLiteral("scene"), copy.get(), &cause)) {
        Err() << who << ": cannot write " << path << ": " << cause << '\n';
        return false;
    }
    Out() << "wrote " << path << '\n';
    return true;
}

QString ProgramDealerPath(const QString& basePath, const QString& chosen)
{
    if (!chosen.isEmpty())
        return chosen;
    const QString beside = QDir(QFileInfo(basePath).absolutePath()).filePath(QStringLiteral("dealer.info"));
    return QFileInfo::exists(beside) ? beside : QString();
}

bool ReadToolDealer(const QString& path, const QString& who)
{
    // An empty path means no dealer file and is not a failure; g_dealerInfo is left as it is.
    if (path.isEmpty())
        return true;
    LoadDealerInfo(path);
    if (!g_dealerInfo)
        Err() << who << ": cannot read the dealer data " << path << '\n';
    return g_dealerInfo != nullptr;
}

int LoadToolDealer(const QString& path, ValDir* project, const QString& who)
{
    if (!ReadToolDealer(path, who))
        return 1;
    // A copy is added only when the project has none; an existing one is kept even if it differs.
    if (g_dealerInfo && !project->FindDir(QString(DealerData::Dealer)))
        g_dealerInfo->Clone(project)->SetName(QString(DealerData::Dealer));
    return 0;
}

QString PlainHeadline(const ModuleInstance& instance)
{
    return instance.m_pModule->PeekPath() + QStringLiteral("  ") + instance.m_uuid.toString();
}

// Prints the headline, then the material groups in map key order, then each slot by key. The
// indent grows by four spaces per level, and a slot with a null child prints "empty".
void PrintInstanceTree(const ModuleInstance& instance, const QString& indent, InstanceHeadline headline)
{
    Out() << headline(instance) << '\n';
    QStringList materials;
    for (auto it = instance.m_matGroups.cbegin(); it != instance.m_matGroups.cend(); ++it)
        materials << it.key() + QLatin1Char('=') + it.value();
    if (!materials.isEmpty())
        Out() << indent << "  materials: " << materials.join(QLatin1Char(' ')) << '\n';
    for (auto it = instance.m_children.cbegin(); it != instance.m_children.cend(); ++it) {
        Out() << indent << "  slot " << it.key() << ": ";
        if (it.value())
            PrintInstanceTree(*it.value(), indent + QStringLiteral("    "), headline);
        else
            Out() << "empty\n";
    }
}
