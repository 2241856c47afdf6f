#pragma once

#include "tvg_format.h"
#include "vec2.h"
#include "vec3.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <vector>

class QIODevice;

// A TVG mesh as read: the file's records, with byte 63 of every group name zeroed. A mesh that
// TvgReader accepted has every vertex index and every edge's triangles inside their arrays.
struct TvgMesh
{
    TVG::Header header;
    std::vector<TVG::MatGroup> matGroups;
    std::vector<TVG::Triangle> triangles;
    std::vector<TVG::Edge> edges;
    std::vector<Vec3> vertices;
    std::vector<Vec2> texCoords;
};

// Reads and validates TVG bytes; touches no OpenGL. The catalogue is outside input, so every count
// is checked against the bytes present before anything is allocated, and a mesh is refused when a
// count is negative, the bytes end early, a vertex index or an edge's triangle is out of range.
// Texture-coordinate and normal indices out of range, and group runs longer than the triangles,
// are only reported: the mesh stays usable with (0, 0), the face normal and shortened runs.
class TvgReader
{
    Q_DECLARE_TR_FUNCTIONS(TvgReader)

public:
    bool Read(const QByteArray& bytes, TvgMesh& mesh);
    bool Read(const char* data, qint64 size, TvgMesh& mesh);
    // Reads exactly the mesh's bytes from the device's current position.
    bool Read(QIODevice* device, TvgMesh& mesh);

    // Why the last mesh was refused; empty after a success.
    QString GetErrorString() const { return m_error; }
    // What the last read had to put up with, one line per kind.
    QStringList GetWarnings() const { return m_warnings; }
    // Bytes after the mesh in the last successful read from memory; they are ignored.
    qint64 GetTrailingBytes() const { return m_trailing; }

    // Bytes the records of a header need, 0 when a count is negative.
    static qint64 GetMeshSize(const TVG::Header& header);
    // 8-bit catalogue text of a name field as shown and used as a key.
    static QString GetFieldText(const char (&field)[TVG::NameSize]);

private:
    // Clears what the last read left, and the mesh.
    void Start(TvgMesh& mesh);
    bool Fail(const QString& reason);
    // The steps of a read from memory; each refuses the mesh with Fail or passes it, with
    // warnings for what the mesh can put up with.
    bool CheckCounts(const TVG::Header& header, qint64 size);
    bool CheckMatGroups(const TvgMesh& mesh);
    bool CheckTriangles(const TvgMesh& mesh);
    bool CheckEdges(const TvgMesh& mesh);

    QString m_error;
    QStringList m_warnings;
    qint64 m_trailing = 0;
};
