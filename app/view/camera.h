#pragma once

// The orbiting camera of the 3D view and its matrices, computed here with GLU's formulas so that
// the camera works and is tested without an OpenGL context; the view loads the results.

#include "vec3.h"
#include "view_state.h"

#include <QPoint>

class DefaultRoom;
class ValDir;

// Stored as an int in projects ("projType" maps to it).
enum class ViewType : int
{
    Orthogonal = 0,
    Front = 1,
    Back = 2,
    Top = 3,
    Bottom = 4,
    Left = 5,
    Right = 6,
    Perspective = 7,
};

// Types 1-6 look along a fixed axis and frame the room.
bool IsFixedView(ViewType type);

class Camera
{
public:
    Camera();

    // Not owned; the room box the fixed views frame and the pan keeps the target in. Without a
    // room the fit keeps the target and the pan is not clamped.
    void SetRoom(const DefaultRoom* room) { m_room = room; }

    // Angles, distance, target, up vector and the tuning constants to their start values.
    void Reset();
    // Leaving the fixed views brings back the target and distance put aside when they were
    // entered (from an orbiting view, not from another fixed one); entering one frames the room.
    void SetViewType(ViewType type);
    // The modelview, and the eye, the up vector and the ruler axis.
    void SetupViewMatrix(bool fit);
    void SetupProjection();
    // The viewport in device pixels, and device pixels per widget pixel (mouse positions are in
    // widget pixels); the aspect follows the viewport.
    void SetViewport(int width, int height, double pixelRatio = 1.0);

    // x, y in widget pixels (y down); depth 0 the near plane, 1 the far one.
    Vec3 UnprojectPoint(int x, int y, double depth) const;
    Vec3 UnprojectDelta(const QPoint& from, const QPoint& to, float depth) const;
    // Window x and y (y up) less 0.5, and the window depth.
    Vec3 ProjectPoint(const Vec3& p) const;
    // The mouse ray through pos and where it meets the floor.
    void UpdateMouseRay(const QPoint& pos);
    void RefreshViewDir();

    // Mouse drags: the mouse went from last to pos.
    void Pan(const QPoint& pos, const QPoint& last);
    void Rotate(int dx, int dy);
    void Zoom(int dy);
    void Wheel(int delta);
    // The farthest the drag and the wheel take the eye from its target: in perspective, where the
    // room (the target without one) is still whole within the far plane, whichever way the camera
    // turns; in the other views MaxEyeDist.
    float GetMaxZoomDist() const;

    // The orthographic views draw at least this far on either side of the eye, and the whole room
    // beyond it; the farthest distance the drag and the wheel take the eye to.
    static constexpr float MaxEyeDist = 150.0f;
    // The nearest the eye comes to its target: the orthographic views then show 6 mm of the
    // room. A stored distance below it shows nothing the user could find the room from.
    static constexpr float MinEyeDist = 0.01f;

    // The five camera values a project stores; a value the state lacks is kept.
    CameraState State() const;
    void SetState(const CameraState& state);
    // Whether the room can be shown from the values state has: none damaged, every one finite,
    // the target no farther from the room than the perspective view draws, the pitch within its
    // limits, the distance within MinEyeDist and MaxEyeDist (a turn brings any heading round).
    bool CanShow(const CameraState& state) const;
    // Reset, with the target brought into the room: the room's own framing.
    void FrameRoom();
    // The state, when the room can be shown from it; else the room's own framing, and false.
    bool ShowState(const CameraState& state);
    // The same values in a "View" folder; LoadView goes through ShowState.
    void SaveView(ValDir* view) const;
    bool LoadView(ValDir* view);

    ViewType GetViewType() const { return m_viewType; }
    float GetPitchAngle() const { return m_pitchAngle; }
    float GetHeadAngle() const { return m_headAngle; }
    float GetEyeDist() const { return m_eyeDist; }
    const Vec3& GetEyeLoc() const { return m_eyeLoc; }
    const Vec3& GetTargetLoc() const { return m_targetLoc; }
    const Vec3& GetUpVector() const { return m_upVector; }
    // Unit, from the eye to the target as of the last RefreshViewDir.
    const Vec3& GetViewDir() const { return m_viewDir; }
    // The axis along the line of sight as a bit (1 x, 2 y, 4 z): no ruler is drawn along it.
    int GetViewAxis() const { return m_viewAxis; }
    float GetFovy() const { return m_fovy; }
    float GetZNear() const { return m_zNear; }
    float GetZFar() const { return m_zFar; }
    float GetMinPitch() const { return m_minPitch; }
    float GetMaxPitch() const { return m_maxPitch; }

    // Column-major, as OpenGL loads them.
    const double* GetModelview() const { return m_modelview; }
    const double* GetProjection() const { return m_projection; }
    // x, y, width, height in device pixels.
    const int* GetViewport() const { return m_viewport; }
    double GetPixelRatio() const { return m_pixelRatio; }

    // The last UpdateMouseRay's ray (a unit direction), and its floor point, kept from before
    // when the ray missed the floor.
    const Vec3& GetRayOrigin() const { return m_rayOrigin; }
    const Vec3& GetRayDir() const { return m_rayDir; }
    const Vec3& GetFloorPoint() const { return m_floorPoint; }
    bool IsFloorHit() const { return m_floorHit; }

private:
    // A distance the zoom would grow to, stopped at GetMaxZoomDist.
    float ZoomedOut(float distance) const;

    const DefaultRoom* m_room = nullptr;

    ViewType m_viewType = ViewType::Perspective;
    float m_aspect = 1.0f;
    int m_viewport[4] = {0, 0, 1, 1};
    double m_pixelRatio = 1.0;
    double m_modelview[16] = {};
    double m_projection[16] = {};

    float m_pitchAngle = 0.0f;
    float m_headAngle = 0.0f;
    Vec3 m_eyeLoc = Vec3(0.0f);
    Vec3 m_targetLoc = Vec3(0.0f);
    Vec3 m_savedTarget = Vec3(0.0f);
    Vec3 m_upVector = Vec3(0.0f, 0.0f, 1.0f);
    Vec3 m_viewDir = Vec3(0.0f, 1.0f, 0.0f);
    float m_eyeDist = 5.0f;
    float m_savedEyeDist = 5.0f;
    int m_viewAxis = 4;

    float m_rotateSpeed = 0.0f;
    float m_zoomSpeed = 0.0f;
    float m_panDepth = 0.0f;
    float m_minPitch = 0.0f;
    float m_maxPitch = 0.0f;
    float m_fovy = 0.0f;
    float m_zNear = 0.0f;
    float m_zFar = 0.0f;
    float m_axisRatio = 0.0f;

    Vec3 m_rayOrigin = Vec3(0.0f);
    Vec3 m_rayDir = Vec3(0.0f, 1.0f, 0.0f);
    Vec3 m_floorPoint = Vec3(0.0f);
    bool m_floorHit = false;
};
