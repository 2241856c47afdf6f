#pragma once

#include "ddval_file.h"

#include "valdir_based_class.h"
#include "vec3.h"

#include <QCoreApplication>
#include <QMap>
#include <QString>

#include <memory>

class QIODevice;
class ValDir;

// The loaded catalogue: a ddval file of subtype "tvp_base" read whole into one value tree.
// Constructing it publishes the catalogue-wide settings into the globals below. The tree stays
// allocated for the whole run, also after a second load of the same path releases its Base:
// everything built from the catalogue keeps pointers into it.
class Base : public ValDirBasedClass
{
    Q_DECLARE_TR_FUNCTIONS(Base)

public:
    static const QString Subtype;

    // Publishes the settings of root's folder "global" and root's "version".
    explicit Base(ValDir* root);

    // Reads the catalogue file and keeps it in g_bases under path; null after a logged warning
    // when the file is missing, not a catalogue, or damaged. Loading a path again replaces its
    // entry, and a refused file leaves none.
    // status says what is wrong with the file: one whose checksum does not match is still loaded.
    static std::shared_ptr<Base> Load(const QString& path, DDValFile::Status* status = nullptr);
    // The same from an open device; path names it in the registry and the messages.
    static std::shared_ptr<Base> Load(QIODevice* device, const QString& path, DDValFile::Status* status = nullptr);

    static std::shared_ptr<Base> FindLoaded(const QString& path);
    // Empties the registry; the trees stay allocated.
    static void ClearLoaded();
};

// The loaded catalogues by path.
extern QMap<QString, std::shared_ptr<Base>> g_bases;

// The catalogue's default price coefficient; 1.0 until a catalogue with "global" is loaded.
extern double g_priceCoef;
// The furniture line of the entourage modules, and the catalogue path of the room's lamp
// module. Both as stored: catalogue texts, decoded where they are shown or used as keys.
extern QString g_anturageLine;
extern QString g_lampModule;
// The scene's ambient light colour (red, green, blue).
extern Vec3 g_ambientLight;
