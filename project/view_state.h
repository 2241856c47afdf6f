#pragma once

#include "vec3.h"

#include <QByteArray>

#include <optional>

class ValDir;

// The five camera values of a project's "View" folder; a value the folder lacks stays unset, and
// the camera it is shown on keeps its own. The numbers are as stored: the camera judges whether
// it can show the room from them.
struct CameraState
{
    std::optional<Vec3> eyeLoc;
    std::optional<Vec3> targetLoc;
    std::optional<float> pitchAngle;
    std::optional<float> headAngle;
    std::optional<float> eyeDist;
    // The folder holds a value of the wrong size: unset here, but the view it stores is damaged.
    bool damaged = false;

    static CameraState Read(const ValDir* view);
    // The values that are set, into view.
    void Write(ValDir* view) const;
};

// What a project stores of its view in "View": the camera, the ids of the projection and
// render-mode buttons (the projection's is not the view type; -1 for none) and the preview
// picture. The project holds it; the window shows it on the view and its buttons after a read
// and hands the one shown in before a save.
struct ViewState
{
    CameraState camera;
    int projType = 0;
    int renderMode = 0;
    // PNG; empty for none.
    QByteArray preview;

    static ViewState Read(const ValDir* view);
    // The camera, the preview, then the button ids, into view.
    void Write(ValDir* view) const;
};
