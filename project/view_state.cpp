#include "view_state.h"

#include "project_file.h"
#include "valdir.h"

#include <QtEndian>

namespace {

const QString s_eyeLoc = QStringLiteral("m_eyeLoc");
const QString s_targetLoc = QStringLiteral("m_targetLoc");
const QString s_pitchAngle = QStringLiteral("m_pitchAngle");
const QString s_headAngle = QStringLiteral("m_headAngle");
const QString s_eyeDist = QStringLiteral("m_eyeDist");
const QString s_preview = QStringLiteral("preview");

// Three little-endian floats; unset when missing, and a value of another size marks the state
// damaged.
std::optional<Vec3> ReadVec3(const ValDir* view, const QString& name, bool& damaged)
{
    if (!view->HasValue(name))
        return std::nullopt;
    const QByteArray bytes = view->GetBinary(name);
    if (bytes.size() != 12) {
        damaged = true;
        return std::nullopt;
    }
    return Vec3(qFromLittleEndian<float>(bytes.constData()), qFromLittleEndian<float>(bytes.constData() + 4),
                qFromLittleEndian<float>(bytes.constData() + 8));
}

void WriteVec3(ValDir* view, const QString& name, const Vec3& v)
{
    char bytes[12];
    qToLittleEndian<float>(v.x, bytes);
    qToLittleEndian<float>(v.y, bytes + 4);
    qToLittleEndian<float>(v.z, bytes + 8);
    view->SetBinary(name, QByteArray(bytes, 12));
}

// Unset when missing; a value too short, or one that is no number, marks the state damaged.
// Whatever number it holds is given, for the camera to judge.
std::optional<float> ReadFloat(const ValDir* view, const QString& name, bool& damaged)
{
    const auto value = view->GetValues().constFind(name);
    if (value == view->GetValues().constEnd())
        return std::nullopt;
    // A text's first bytes read as a float give a number near 0 that nothing wrote.
    if (value->Size() < int(sizeof(float)) || value->type == ValString
        || value->type == ValUnicodeString) {
        damaged = true;
        return std::nullopt;
    }
    return value->GetFloat();
}

} // namespace

CameraState CameraState::Read(const ValDir* view)
{
    CameraState state;
    if (!view)
        return state;
    state.eyeLoc = ReadVec3(view, s_eyeLoc, state.damaged);
    state.targetLoc = ReadVec3(view, s_targetLoc, state.damaged);
    state.pitchAngle = ReadFloat(view, s_pitchAngle, state.damaged);
    state.headAngle = ReadFloat(view, s_headAngle, state.damaged);
    state.eyeDist = ReadFloat(view, s_eyeDist, state.damaged);
    return state;
}

void CameraState::Write(ValDir* view) const
{
    if (eyeLoc)
        WriteVec3(view, s_eyeLoc, *eyeLoc);
    if (targetLoc)
        WriteVec3(view, s_targetLoc, *targetLoc);
    if (pitchAngle)
        view->SetFloat(s_pitchAngle, *pitchAngle);
    if (headAngle)
        view->SetFloat(s_headAngle, *headAngle);
    if (eyeDist)
        view->SetFloat(s_eyeDist, *eyeDist);
}

ViewState ViewState::Read(const ValDir* view)
{
    ViewState state;
    if (!view)
        return state;
    state.camera = CameraState::Read(view);
    state.projType = view->GetInt(QString(ProjectFile::projType), 0);
    state.renderMode = view->GetInt(QString(ProjectFile::renderMode), 0);
    state.preview = view->GetBinary(s_preview);
    return state;
}

void ViewState::Write(ValDir* view) const
{
    camera.Write(view);
    if (!preview.isEmpty())
        view->SetBinary(s_preview, preview);
    ProjectFile::WriteViewButtons(view, projType, renderMode);
}
