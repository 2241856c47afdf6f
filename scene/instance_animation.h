#pragma once

#include <QUuid>

class ModuleInstance;
class SceneManager;

// A short animation of one instance: a door or drawer moving between its slot positions, or the
// instance tree fading. It knows its instance only by id and looks it up at every tick, since the
// instance may be deleted, or deleted and built anew, while it runs. The view's AnimationList
// owns it.
class ModuleInstanceAnimation
{
public:
    // Soft-checks the instance and keeps its id and scene.
    ModuleInstanceAnimation(int direction, ModuleInstance* instance);
    virtual ~ModuleInstanceAnimation();

    ModuleInstanceAnimation(const ModuleInstanceAnimation&) = delete;
    ModuleInstanceAnimation& operator=(const ModuleInstanceAnimation&) = delete;

    // Takes the animation to t; false once it has finished (or its instance is gone).
    virtual bool Tick(float t) = 0;

    // The instance as it is now; null when it is gone.
    ModuleInstance* Instance() const;
    bool Animates(const ModuleInstance* instance) const;

    float m_progress = 0.0f;
    // +1 runs towards 1, -1 towards 0, 0 does not move.
    int m_direction = 0;
    QUuid m_instanceId;
    SceneManager* m_scene = nullptr;
};

// A door, flap or drawer opening or closing, with the parts that move with it. While it runs the
// instance is marked animating, and the view starts no other animation on it or below it.
class ModuleInstanceAnimation_SlotTransform : public ModuleInstanceAnimation
{
public:
    // Runs only for an instance in a slot that animates: from position 1 towards 0, else
    // towards 1. Anything else stays at direction 0 and is left alone.
    explicit ModuleInstanceAnimation_SlotTransform(ModuleInstance* instance);
    // One that never finished (refused by a full list, or removed) lets go of the instance's
    // animating mark, so that the door can be animated again.
    ~ModuleInstanceAnimation_SlotTransform() override;

    bool Tick(float t) override;
};

// The instance tree fading in (direction -1) or out (+1).
class ModuleInstanceAnimation_Fading : public ModuleInstanceAnimation
{
public:
    ModuleInstanceAnimation_Fading(int direction, ModuleInstance* instance);

    bool Tick(float t) override;
};
