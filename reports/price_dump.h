#pragma once

#include <QCoreApplication>
#include <QStringList>

#include <functional>

class SceneManager;
class ValDir;

// Prices every project file of a folder tree with the loaded catalogue into one CSV text: per
// project its total, its priced rows and the catalogue modules it names but the catalogue lacks.
// The caller loads each project into a scene of its own, never the one the user works in; the
// program and the developer tool load them their own way.
class PriceDump
{
    Q_DECLARE_TR_FUNCTIONS(PriceDump)

public:
    // A project read for pricing: its scene with its placed furniture, and its tree; both null
    // when the file cannot be read.
    struct Loaded
    {
        const SceneManager* scene = nullptr;
        const ValDir* project = nullptr;
    };
    // Reads the project at path (its placed furniture only) into a scene. What it returns stays
    // the loader's and lives until the next call. notFound, empty on the call, gets what the
    // project lacks in the catalogue (ModuleInstance::LoadProjectInstances).
    using ProjectLoader = std::function<Loaded(const QString& path, QStringList* notFound)>;
    // Told before each project; false stops the dump there, keeping what is done.
    using Progress = std::function<bool(int index, const QString& path)>;

    // Every file (no links) of the folder and its subfolders whose complete suffix is exactly
    // "tvp", entries of each folder in name order.
    static QStringList FindProjects(const QString& folder);
    // The five column titles of the rows, translated.
    static QStringList Columns();
    static QString HeaderLine();
    // The lines of one project: its total, its rows and its missing modules; nothing loaded: one
    // line marking it unread.
    static QStringList ProjectLines(const QString& name, const Loaded& loaded, const QStringList& notFound);
    // The header and the lines of every project, in order.
    static QStringList Run(const QStringList& projects, const ProjectLoader& loader, const Progress& progress,
        bool* cancelled = nullptr);
    // The lines joined by "\r\n", none after the last, in Windows-1251.
    static QByteArray Encode(const QStringList& lines);
    // Replaces the file whole or leaves it as it was; false with the reason.
    static bool Write(const QString& path, const QStringList& lines, QString* error);
    // A field quoted as a spreadsheet reads it back, as the rows' own fields are.
    static QString CsvField(const QString& text);
};
