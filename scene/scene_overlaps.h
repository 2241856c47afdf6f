#pragma once

#include "box.h"
#include "mat34.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QString>

class ModuleInstance;
struct SceneManager;

// The live check of the pieces standing in one another or through the room's walls, kept apart
// from the scene it looks at as a layout editor keeps its design-rule check apart from its board.
// The scene feeds it through its one footprint hook (a transform, an element built or gone, the
// room, an undo) and tells it as pieces go; once the event that did it is over, it finds the
// pieces that overlap, for the view to mark, and words the overlap for the user. Owned by its
// scene, which it only reads.
class SceneOverlaps : public QObject
{
    Q_OBJECT

public:
    struct Overlap
    {
        // The smaller of the two, standing inside the other; for copies on one spot the copy.
        ModuleInstance* inside = nullptr;
        // Null: the room's walls.
        ModuleInstance* other = nullptr;
        // The one of the two the latest edits moved, when only one of them was; else null.
        ModuleInstance* moved = nullptr;
        // Two copies of one module standing on one spot, one hiding the other.
        bool sameSpot = false;
    };

    // A box of a drawn part of a piece, in the part's own frame: the mark follows them.
    struct PartBox
    {
        Box box;
        Mat34 transform;
    };

    explicit SceneOverlaps(SceneManager& scene);
    ~SceneOverlaps() override;

    // The footprint hook: instance's module changed its footprint; null for every piece (the
    // room, an undo or redo, a module gone).
    void FootprintsChanged(ModuleInstance* instance);
    // An instance going is in no overlap any more.
    void Forget(const ModuleInstance* instance);
    // The scene is emptied: nothing stands in anything.
    void ForgetAll();
    // What the next check finds, at once.
    void Check();

    // The overlaps the latest check found (of pieces found inside others already, not every pair),
    // and the modules in them, in the order of the modules.
    const QList<Overlap>& Found() const { return m_found; }
    const QList<ModuleInstance*>& Pieces() const { return m_pieces; }
    // What the user is told while pieces stand in one another: one overlap named, with how many
    // pieces stand in others when more than the named ones do; empty while all stand apart. It
    // follows a gesture (a drag, a drop) once it ends.
    const QString& Text() const { return m_text; }
    // The words for named among pieces overlapping pieces; empty without a named one.
    static QString TextOf(const Overlap& named, qsizetype pieces);
    // How the words name a piece, as the assembling list numbers it: «name» № number (no number
    // for the entourage).
    static QString PieceName(const ModuleInstance* instance);
    // The boxes of the piece's drawn parts, the elements below included: its shape without the
    // air its whole box holds (before an open drawer, between legs).
    static QList<PartBox> PartBoxes(const ModuleInstance* piece);

signals:
    // Text changed.
    void textChanged(const QString& text);
    // The pieces standing inside one another, which the view marks, changed.
    void piecesChanged();

private:
    using PairKey = QPair<const ModuleInstance*, const ModuleInstance*>;

    // The overlaps as the scene stands, in the order of the modules.
    QList<Overlap> Find();

    SceneManager& m_scene;
    QList<Overlap> m_found;
    QList<ModuleInstance*> m_pieces;
    // What the user was told of: the overlaps found at the last check outside a gesture, and the
    // one named.
    QList<Overlap> m_told;
    Overlap m_named;
    QString m_text;
    // Top-level modules whose footprint changed since the user was last told, and since the last
    // check.
    QSet<const ModuleInstance*> m_changed;
    QSet<const ModuleInstance*> m_movedSinceCheck;
    // Whether the parts of two modules whose boxes overlap meet, as the last check found: kept
    // while neither moves, so that a drag looks again only at what it moves.
    QHash<PairKey, bool> m_partsMeet;
    // The boxes of the top-level modules as the last check measured them, kept for those that did
    // not move since.
    QHash<const ModuleInstance*, Box> m_boxes;
    // Every piece the lists above name: a piece that goes is looked for in them only when here.
    QSet<const ModuleInstance*> m_members;
    bool m_checkPosted = false;
};
