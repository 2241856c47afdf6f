#pragma once

#include <QString>

#include <memory>

class Base;
class BaseTreeItem;
class ModuleInstance;
class ValDir;

// A project's placed modules over a catalogue, for the scene verbs that change the scene: the
// catalogue with its materials, colour configurations and modules, and the project's instances.
// Going out of scope empties what the libraries hold.
class ToolScene
{
public:
    ToolScene();
    ~ToolScene();
    ToolScene(const ToolScene&) = delete;
    ToolScene& operator=(const ToolScene&) = delete;

    // 0, or 1 after the reason on standard error.
    int Open(const QString& basePath, const QString& projectPath, const QString& who);
    // Writes the scene's instances into a copy of the project, the rest as it was read.
    bool SaveAs(const QString& path, const QString& who) const;

private:
    std::shared_ptr<Base> m_base;
    std::unique_ptr<BaseTreeItem> m_tree;
    std::unique_ptr<ValDir> m_project;
};

// The instance with its materials and, slot by slot, the elements mounted in it.
void PrintInstanceTree(const ModuleInstance& instance, const QString& indent = QString());
