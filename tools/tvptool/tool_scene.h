#pragma once

#include <QString>

#include <memory>

class Base;
class CatalogueFolder;
class DefaultRoom;
class ModuleInstance;
class SceneManager;
class ValDir;

// A project's placed modules over a catalogue, for the verbs that work on a scene: the catalogue
// with its materials, colour configurations and modules, and the project's instances. Going out
// of scope empties what the libraries hold.
class ToolScene
{
public:
    ToolScene();
    ~ToolScene();
    ToolScene(const ToolScene&) = delete;
    ToolScene& operator=(const ToolScene&) = delete;

    // 0, or 1 after the reason on standard error.
    int Open(const QString& basePath, const QString& projectPath, const QString& who);
    // The catalogue under an empty project, for what needs no placed modules.
    int OpenWithoutProject(const QString& basePath, const QString& who);
    ValDir* Project() const { return m_project.get(); }
    // The scene the project's instances stand in.
    SceneManager& Scene() const { return *m_scene; }
    // The project's room into room; a project without one leaves it as it was.
    void LoadRoom(DefaultRoom& room) const;
    // Writes the scene's instances into a copy of the project, the rest as it was read.
    bool SaveAs(const QString& path, const QString& who) const;

private:
    // An empty projectPath stands for an empty project.
    int Load(const QString& basePath, const QString& projectPath, const QString& who);

    std::shared_ptr<Base> m_base;
    std::unique_ptr<CatalogueFolder> m_tree;
    std::unique_ptr<ValDir> m_project;
    std::unique_ptr<SceneManager> m_scene;
};

// The dealer data file whose line coefficients the program would use: chosen when given, else
// "dealer.info" beside the catalogue (the program folder's) when there is one; "" for none.
QString ProgramDealerPath(const QString& basePath, const QString& chosen);
// Reads the dealer data file into the program's dealer data (nothing when path is empty); false
// after the reason on standard error.
bool ReadToolDealer(const QString& path, const QString& who);
// ReadToolDealer, then, as opening a project in the program does, gives the project a copy when it
// has none. 0, or 1 after the reason on standard error.
int LoadToolDealer(const QString& path, ValDir* project, const QString& who);

// The line that opens an instance in PrintInstanceTree; the plain one is its path and uuid.
using InstanceHeadline = QString (*)(const ModuleInstance& instance);
QString PlainHeadline(const ModuleInstance& instance);

// The instance with its materials and, slot by slot, the elements mounted in it, each opened by
// headline.
void PrintInstanceTree(
    const ModuleInstance& instance, const QString& indent = QString(), InstanceHeadline headline = PlainHeadline);
