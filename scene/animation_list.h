#pragma once

#include <QCoreApplication>
#include <QList>

class ModuleInstance;
class ModuleInstanceAnimation;

// The running animations of the 3D view, which owns the list and advances it from its timer. At
// most MaxAnimations run at once; the list owns them and frees each when it ends.
class AnimationList
{
    Q_DECLARE_TR_FUNCTIONS(AnimationList)

public:
    static constexpr int MaxAnimations = 5;

    AnimationList() = default;
    ~AnimationList();

    AnimationList(const AnimationList&) = delete;
    AnimationList& operator=(const AnimationList&) = delete;

    // Takes the animation over. A full list, or one being ticked, refuses it: the refused
    // animation is freed at once (a door it had marked animating is free again) and the result is
    // false.
    bool AddAnimation(ModuleInstanceAnimation* animation);
    // Advances every animation by step in its direction and frees those that finished. False when
    // the list was being ticked already or is empty: nothing to repaint.
    bool Tick(float step);
    void RemoveAnimationsOf(ModuleInstance* instance);

    const QList<ModuleInstanceAnimation*>& GetAnimations() const { return m_animations; }

private:
    QList<ModuleInstanceAnimation*> m_animations;
    bool m_ticking = false;
};
