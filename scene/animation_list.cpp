/*
 * Keeps owned animation pointers. AddAnimation takes each one over, Tick advances them and frees
 * those that finish, RemoveAnimationsOf frees those of one instance, and the destructor frees
 * whatever is left. m_ticking blocks adding and nested ticks while a tick runs.
 */
#include "animation_list.h"

#include "instance_animation.h"
#include "log.h"
#include "module_instance.h"

AnimationList::~AnimationList()
{
    qDeleteAll(m_animations);
}

bool AnimationList::AddAnimation(ModuleInstanceAnimation* animation)
{
    if (!animation)
        return false;
    if (m_ticking) {
        tvp::LogInfo(tr("Calling addAnimation while tick function is working."));
        // A refused animation is freed here, so the caller must not use it after a false result.
        delete animation;
        return false;
    }
    if (m_animations.size() >= MaxAnimations) {
        delete animation;
        return false;
    }
    m_animations.append(animation);
    return true;
}

bool AnimationList::Tick(float step)
{
    if (m_ticking || m_animations.isEmpty())
        return false;
    m_ticking = true;
    // Walk a copy: finished animations leave the list while the others still get their tick.
    const QList<ModuleInstanceAnimation*> running = m_animations;
    for (ModuleInstanceAnimation* animation : running) {
        if (!animation)
            continue;
        // E.g. progress 0.4, step 0.1, direction -1 gives t = 0.3.
        const float t = animation->m_progress + step * float(animation->m_direction);
        // A false result ends the animation, so it leaves the list.
        if (!animation->Tick(t)) {
            m_animations.removeOne(animation);
            delete animation;
        }
    }
    m_ticking = false;
    return true;
}

void AnimationList::RemoveAnimationsOf(ModuleInstance* instance)
{
    if (!instance)
        return;
    // The loop walks a copy, as Tick does, so removals do not disturb the walk.
    const QList<ModuleInstanceAnimation*> running = m_animations;
    for (ModuleInstanceAnimation* animation : running) {
        if (animation->Animates(instance)) {
            m_animations.removeOne(animation);
            delete animation;
        }
    }
}
