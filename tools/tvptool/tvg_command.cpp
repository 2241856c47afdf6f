/*
 * Implements the tvg verb. dump reads a mesh file and prints its header counts, vertex bounding
 * box, material-group triangle runs, trailing bytes and reader warnings. box, cabinet and quad
 * write a built-in sample mesh to a path. RunTvgCommand checks the argument count and dispatches;
 * misuse returns 2, a refused or failed file 1, success 0.
 */
#include "commands.h"
#include "tool_io.h"

#include "box.h"
#include "file_error_cause.h"
#include "tvg_reader.h"
#include "tvg_writer.h"

#include <QFile>
#include <QTextStream>

#include <algorithm>
#include <cerrno>

namespace {

// Exit code 2 marks a misused command, apart from the 1 that dump and the writers return on
// failure.
int TvgUsage()
{
    Err() << "usage:\n"
             "  tvptool tvg dump FILE        header counts, bounding box and material groups; 1 when refused\n"
             "  tvptool tvg box OUT.tvg      write a one-group box (12 triangles)\n"
             "  tvptool tvg cabinet OUT.tvg  write a two-group cabinet with a textured door\n"
             "  tvptool tvg quad OUT.tvg     write a quad without texture coordinates\n";
    Err().flush();
    return 2;
}

// Names come from the file: keep control characters off the terminal.
QString Printable(const QString& text)
{
    // Characters below space and DEL become '?'; quoting shows empty or space-padded names, so
    // "a\tb" prints as "a?b" in quotes.
    QString result = text;
    for (QChar& c : result) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char('?');
    }
    return QLatin1Char('"') + result + QLatin1Char('"');
}

QString Point(const Vec3& p)
{
    return QStringLiteral("(%1, %2, %3)").arg(double(p.x)).arg(double(p.y)).arg(double(p.z));
}

int TvgDump(const QString& path)
{
    QFile file(path);
    // Cleared first so FileErrorCause::Explain sees only the errno this open sets.
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        Err() << "tvg dump: cannot open " << path << ": "
              << FileErrorCause::Explain(file, FileErrorCause::Access::Read, errno) << "\n";
        return 1;
    }
    TvgReader reader;
    TvgMesh mesh;
    if (!reader.Read(&file, mesh)) {
        Err() << "tvg dump: " << path << ": mesh refused: " << reader.GetErrorString() << "\n";
        return 1;
    }
    const TVG::Header& h = mesh.header;
    QTextStream& out = Out();
    out << "file: " << path << " (" << file.size() << " bytes)\n";
    out << "matGroupCount " << h.matGroupCount << "\n";
    out << "smoothingGroupCount " << h.smoothingGroupCount << "\n";
    out << "triangleCount " << h.triangleCount << "\n";
    out << "edgeCount " << h.edgeCount << "\n";
    out << "vertexCount " << h.vertexCount << "\n";
    out << "texCoordCount " << h.texCoordCount << "\n";
    out << "normalCount " << h.normalCount << "\n";
    Box box;
    for (const Vec3& v : mesh.vertices)
        box.Extend(v);
    if (mesh.vertices.empty())
        out << "box: empty\n";
    else
        out << "box: min " << Point(box.min) << " max " << Point(box.max) << "\n";
    // Runs as the mesh uses them: consecutive, cut back at the last triangle.
    int first = 0;
    for (size_t i = 0; i < mesh.matGroups.size(); ++i) {
        const TVG::MatGroup& g = mesh.matGroups[i];
        // With triangleCount 10 and groups storing 6 and 8, the first prints 0..5 (6), the second
        // starts at 6 and is cut to 4, printing 6..9 (4 of 8 stored); a third would start at 10
        // and print none.
        const int start = std::min(first, h.triangleCount);
        const int count = std::min(g.triangleCount, h.triangleCount - start);
        first = start + count;
        out << "group " << i << ": name " << Printable(TvgReader::GetFieldText(g.name)) << " texture "
            << Printable(TvgReader::GetFieldText(g.textureName)) << " triangles ";
        if (count > 0)
            out << start << ".." << (start + count - 1);
        else
            out << "none";
        out << " (" << count;
        if (count != g.triangleCount)
            out << " of " << g.triangleCount << " stored";
        out << ") shininess " << double(g.shininess) << "\n";
    }
    // After Read the position is where the reader left the file; bytes beyond it are reported, not
    // parsed.
    const qint64 trailing = file.size() - file.pos();
    if (trailing > 0)
        out << "trailing bytes: " << trailing << " (ignored)\n";
    for (const QString& warning : reader.GetWarnings())
        out << "warning: " << warning << "\n";
    return 0;
}

// Any kind other than box or cabinet writes the quad; RunTvgCommand passes only the three names.
// The box spans the unit cube from the origin.
int Write(const QString& kind, const QString& path)
{
    QByteArray bytes;
    if (kind == QLatin1String("box"))
        bytes = TvgWriter::MakeBox(Vec3(0.0f, 0.0f, 0.0f), Vec3(1.0f, 1.0f, 1.0f));
    else if (kind == QLatin1String("cabinet"))
        bytes = TvgWriter::MakeCabinet();
    else
        bytes = TvgWriter::MakeQuadWithoutTexCoords();
    QString cause;
    if (!tvp::SaveFile(path, bytes, &cause)) {
        Err() << "tvg " << kind << ": cannot write " << path << ": " << cause << "\n";
        return 1;
    }
    return 0;
}

} // namespace

int RunTvgCommand(const QStringList& args)
{
    // Only a command and one path are accepted; any other count, or an unknown command below,
    // prints usage.
    if (args.size() != 2)
        return TvgUsage();
    const QString& command = args[0];
    if (command == QLatin1String("dump"))
        return TvgDump(args[1]);
    if (command == QLatin1String("box") || command == QLatin1String("cabinet") || command == QLatin1String("quad"))
        return Write(command, args[1]);
    return TvgUsage();
}
