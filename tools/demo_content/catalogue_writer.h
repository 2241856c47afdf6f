#pragma once

#include "catalogue_model.h"
#include "preview_renderer.h"

#include <QByteArray>
#include <QImage>
#include <QMap>
#include <QString>

class Mat34;
class ValDir;

namespace demo {

class TextureSet;

// Writes the folder tree "modules" of a catalogue from its description: folder entries with
// their "_dir.val", module entries with mesh, box, properties, costs, slots, material groups,
// light and configurations, and a photo for every configuration. Children are created in the
// order the description gives, which is the order the loaded catalogue lists them in.
class CatalogueWriter
{
public:
    CatalogueWriter(const CatalogueDef& catalogue, TextureSet& textures);

    void WriteModules(ValDir* root);

    // The photo of a configuration as the catalogue stores it, and as a picture.
    QByteArray GetPhotoBytes(const ModuleDef& module, const ConfigDef& config);
    QImage GetPhoto(const ModuleDef& module, const ConfigDef& config);
    // The blocks of a configuration with its mounted elements, placed by world.
    std::vector<PlacedBlock> Assemble(const ModuleDef& module, const ConfigDef& config, const Mat34& world) const;

    static constexpr int ThumbnailSize = 150;

private:
    void WriteFolder(ValDir* entry, const FolderDef& folder);
    void WriteModule(ValDir* parent, const ModuleDef& module);
    void WriteConfig(ValDir* folder, const ModuleDef& module, const ConfigDef& config);
    QString PhotoKey(const ModuleDef& module, const ConfigDef& config) const;

    const CatalogueDef& m_catalogue;
    TextureSet& m_textures;
    PreviewRenderer m_renderer;
    QMap<QString, QImage> m_photos;
    QMap<QString, QByteArray> m_photoFiles;
};

} // namespace demo
