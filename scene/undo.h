#pragma once

#include "mat34.h"

#include <QCoreApplication>
#include <QString>
#include <QUndoCommand>
#include <QUuid>

#include <memory>

class Module;
class ModuleInstance;
class SceneManager;
class ValDir;

// The undoable changes of the scene. An operation makes its change first and then pushes a
// command holding the state before and after. Commands keep instance ids, never pointers: undoing
// a deletion builds a new object under the old id.
namespace Undo {

// QUndoCommand's id of a command that never merges. Every scene command keeps it, so two moves of
// one module in a row stay two steps.
constexpr int NoMergeId = -1;

// The operations that push a command; StepText gives the text each shows on the stack.
enum class Step {
    AddModule,
    PasteModule,
    MountElement,
    MirrorInView,
    MirrorInDock,
    DeleteElementInDock,
    DeleteModuleInDock,
    DeleteElement,
    DeleteModule,
    MoveModule,
    RotateModule,
    RotateModule90,
    // Named with the applied material's display name.
    ApplyMaterial,
    ExchangeVariant,
    ChooseColour,
    StepColour,
    SwitchLight,
    RoomOptions,
    // The project's own values beside the scene.
    OrderValues,
    Discount,
    ProjectOptions,
    DealerData,
};

// Base of the scene's commands; owned by the undo stack of its scene once pushed. The stack's
// index away from its clean one is what marks the project modified. Each redo and undo after the
// first shows in the stack's indexChanged, which the view repaints on.
class MyCommand : public QUndoCommand
{
    Q_DECLARE_TR_FUNCTIONS(Undo)

public:
    MyCommand(SceneManager& scene, const QString& text);

    SceneManager& Scene() const { return m_scene; }

    // True once, then false. QUndoStack::push runs redo at once, after the caller has already
    // made the change, so that first redo must do nothing.
    bool IsFirstRedo();

    // The state after is the state before: the edit changed nothing, and is no step.
    virtual bool ChangesNothing() const { return false; }

    static QString StepText(Step step);
    // A step's text followed by what it chose, quoted: a colour is named as a material is.
    static QString NamedStepText(Step step, const QString& name);
    // A step's text naming the module or element it acts on by its catalogue name.
    static QString InstanceStepText(Step step, const ModuleInstance* instance);

protected:
    // The instance of the id in the scene, for a step about to act on it; null, after a failed soft
    // check, when something outside the stack deleted it.
    ModuleInstance* FindInstance(const QUuid& id) const;
    // Two states of a tree hold the same values and folders, both ways.
    static bool SameTree(const ValDir* before, const ValDir* after);

    SceneManager& m_scene;
    bool m_firstRedo = true;
};

// Pushes the command on its scene's undo stack, which owns it from then on. A command that
// changes nothing is deleted instead: a click that moves nothing, a value set to what it was, is
// no step and leaves the project unmarked. False then.
bool Push(MyCommand* command);

// A top-level instance as the create and delete commands record it: enough to build it again.
struct TopLevelRecord
{
    // Soft-checks the instance; an empty record for null. The record acts in the instance's scene.
    explicit TopLevelRecord(const ModuleInstance* instance);
    ~TopLevelRecord();

    TopLevelRecord(const TopLevelRecord&) = delete;
    TopLevelRecord& operator=(const TopLevelRecord&) = delete;

    // Clears the view's selection when it holds the instance or one of its elements, then
    // deletes the instance. False when there was nothing to delete.
    bool Delete() const;
    // Builds the instance anew under the recorded id, not selected, where it stood in the
    // project's order. False when the record is empty or an instance already has the id.
    bool Recreate() const;

    SceneManager* scene = nullptr;
    QUuid id;
    std::shared_ptr<Module> module;
    std::unique_ptr<ValDir> config;
    Mat34 world;
    // Where it stood among the scene's modules and instances: the project's order, in which the
    // documents number the pieces.
    qsizetype topLevelIndex = -1;
    qsizetype allIndex = -1;
};

} // namespace Undo
