/*
 * Turns a CatalogueDef into a ValDir tree under "modules". Folders are written first, each under
 * the entry of its parent path, and then each module's entry with its geometry, bounding box,
 * properties and costs, slots, configurations with photos, material groups and optional light. A
 * photo is rendered from blocks that Assemble gathers through the configuration tree and the
 * slots' positions. Photos are cached twice: the image under PhotoKey, and its encoded bytes under
 * that key plus the format. Modules sharing a lookKey are rendered once, and folder thumbnails
 * draw on the same image cache.
 */
#include "catalogue_writer.h"

#include "demo_materials.h"
#include "demo_tree.h"
#include "mat34.h"
#include "procedural_textures.h"
#include "valdir.h"

#include <cmath>

namespace demo {

namespace {

// The result is whole millimetres, so 0.6004 m becomes 600.
float Millimetres(float metres)
{
    return std::round(metres * 1000.0f);
}

void WriteSlot(ValDir* slotFolder, const SlotDef& s)
{
    ValDir* entry = AddChild(slotFolder, s.name);
    SetKey(entry, QStringLiteral("m_moduleGroup"), s.group);
    entry->SetBool(QStringLiteral("m_recursiveModuleGroup"), s.recursiveGroup);
    entry->SetBool(QStringLiteral("m_animEnabled"), s.animEnabled);
    entry->SetBool(QStringLiteral("m_animWithParent"), s.animWithParent);
    entry->SetBool(QStringLiteral("m_moduleLocked"), s.moduleLocked);
    entry->SetBool(QStringLiteral("m_notChangeParentMaterial"), s.notChangeParentMaterial);
    entry->SetBool(QStringLiteral("m_notEmpty"), s.notEmpty);
    entry->SetBool(QStringLiteral("m_invisible"), s.invisible);
    entry->SetBool(QStringLiteral("m_disableCollisions"), s.disableCollisions);
    if (!s.script.isEmpty())
        SetText(entry, QStringLiteral("m_script"), s.script);
    if (!s.mirroredSlotName.isEmpty())
        SetKey(entry, QStringLiteral("mirroredSlotName"), s.mirroredSlotName);
    entry->SetBinary(QStringLiteral("m_positions[0]"), PackSlotPosition(s.positions[0]));
    if (s.animEnabled)
        entry->SetBinary(QStringLiteral("m_positions[1]"), PackSlotPosition(s.positions[1]));
}

void WriteLight(ValDir* entry, const LightDef& l)
{
    ValDir* light = AddChild(entry, QStringLiteral("Light"));
    light->SetFloat(QStringLiteral("color.red"), l.color.x);
    light->SetFloat(QStringLiteral("color.green"), l.color.y);
    light->SetFloat(QStringLiteral("color.blue"), l.color.z);
    light->SetFloat(QStringLiteral("spotCutOff"), l.spotCutOff);
    light->SetFloat(QStringLiteral("spotExponent"), l.spotExponent);
    light->SetFloat(QStringLiteral("attenuation.quadratic"), l.attenuationQuadratic);
    light->SetFloat(QStringLiteral("attenuation.linear"), l.attenuationLinear);
    light->SetFloat(QStringLiteral("attenuation.constant"), l.attenuationConstant);
    light->SetFloat(QStringLiteral("ambientCoef"), l.ambientCoef);
    light->SetBool(QStringLiteral("shadowCasting"), l.shadowCasting);
}

void WriteProperties(ValDir* entry, const ModuleDef& m)
{
    ValDir* properties = AddChild(entry, QStringLiteral("Properties"));
    if (!m.code.isEmpty())
        SetKey(properties, QStringLiteral("code"), m.code);
    SetText(properties, QStringLiteral("name"), m.name);
    SetText(properties, QStringLiteral("descr"), m.descr);
    SetText(properties, QStringLiteral("line"), m.line);
    if (!m.script.isEmpty())
        SetText(properties, QStringLiteral("script"), m.script);
    // The stated width replaces the mesh's when positive. Height comes from the z extent and depth
    // from the y extent, so z is up.
    const Box box = m.GetBounds();
    properties->SetFloat(
        QStringLiteral("width"), m.statedWidth > 0.0f ? m.statedWidth : Millimetres(box.max.x - box.min.x));
    properties->SetFloat(QStringLiteral("height"), Millimetres(box.max.z - box.min.z));
    properties->SetFloat(QStringLiteral("depth"), Millimetres(box.max.y - box.min.y));
    // Modules without costs get no "Costs" folder at all.
    if (m.costs.empty())
        return;
    ValDir* costs = AddChild(properties, QStringLiteral("Costs"));
    for (const CostDef& c : m.costs) {
        ValDir* folder = AddChild(costs, c.folder);
        folder->SetFloat(QStringLiteral("cost"), c.cost);
        folder->SetInt(QStringLiteral("termID"), c.termId);
        // A placement's price stores its text under "place", a configuration's under "places".
        SetText(folder, c.placement ? QStringLiteral("place") : QStringLiteral("places"), c.places);
    }
}

} // namespace

CatalogueWriter::CatalogueWriter(const CatalogueDef& catalogue, TextureSet& textures)
    : m_catalogue(catalogue)
    , m_textures(textures)
    , m_renderer(textures)
{ }

void CatalogueWriter::WriteModules(ValDir* root)
{
    ValDir* modules = AddChild(root, QStringLiteral("modules"));
    QMap<QString, ValDir*> folders;
    for (const FolderDef& f : m_catalogue.folders) {
        const int slash = f.path.lastIndexOf(QLatin1Char('/'));
        // A parent listed later is not found yet, so value() falls back to "modules" and the
        // folder lands at the top level; Check reports this as "listed before its parent".
        ValDir* parent = slash < 0 ? modules : folders.value(f.path.left(slash), modules);
        ValDir* entry = AddFolderEntry(parent, f.path.mid(slash + 1));
        folders.insert(f.path, entry);
        WriteFolder(entry, f);
    }
    for (const ModuleDef& m : m_catalogue.modules)
        WriteModule(folders.value(m.folder, modules), m);
}

void CatalogueWriter::WriteFolder(ValDir* entry, const FolderDef& f)
{
    // Without hasDirVal the folder gets no "_dir.val" at all, so it has no type, no caption and no
    // thumbnail.
    if (!f.hasDirVal)
        return;
    ValDir* dirVal = AddChild(entry, QStringLiteral("_dir.val"));
    dirVal->SetInt(QStringLiteral("type"), f.type);
    if (!f.caption.isEmpty())
        SetText(dirVal, QStringLiteral("dirName"), f.caption);
    if (f.thumbnailModule.isEmpty())
        return;
    const ModuleDef* module = m_catalogue.FindModule(f.thumbnailModule);
    const ConfigDef* config = module ? module->FindConfig(f.thumbnailConfig) : nullptr;
    // A thumbnail naming a missing module or configuration is silently skipped; the rest of
    // "_dir.val" stays.
    if (!config)
        return;
    const QImage picture = m_renderer.RenderFolderThumbnail(GetPhoto(*module, *config), ThumbnailSize);
    dirVal->SetBinary(QStringLiteral("thumbnail.png"), EncodeImage(picture, "png"));
}

void CatalogueWriter::WriteModule(ValDir* parent, const ModuleDef& m)
{
    ValDir* entry = AddChild(parent, m.entry + QStringLiteral(".module"));
    entry->SetBool(QStringLiteral("hasGeometry"), m.HasMesh());
    if (m.HasMesh()) {
        // Each mesh group takes the look of the first material its group offers; groups missing
        // from matGroups, or offering nothing, get a default GroupLook.
        entry->SetBinary(QStringLiteral("geometry"), m.shape.ToTvg([&m](const QString& group) {
            for (const MatGroupDef& g : m.matGroups) {
                if (g.group == group && !g.materials.isEmpty())
                    return GroupLookOf(g.materials.first());
            }
            return GroupLook();
        }));
    }
    entry->SetBinary(QStringLiteral("boundingBox"), PackBox(m.GetBounds()));
    WriteProperties(entry, m);

    ValDir* slotFolder = AddChild(entry, QStringLiteral("Slots"));
    for (const SlotDef& s : m.slotDefs)
        WriteSlot(slotFolder, s);

    ValDir* config = AddChild(entry, QStringLiteral("Config"));
    // The value of basic is written as given, even when it names none of the configurations.
    SetKey(config, QStringLiteral("basic"), m.basic);
    for (const ConfigDef& c : m.configs) {
        ValDir* folder = AddChild(config, c.name);
        if (!c.userName.isEmpty())
            SetText(folder, QStringLiteral("userName"), c.userName);
        WriteConfig(folder, m, c);
        // Each configuration gets its own image entry, but an identical key reuses the bytes
        // already encoded.
        folder->SetBinary(QStringLiteral("image"), GetPhotoBytes(m, c));
        SetKey(folder, QStringLiteral("imageFormat"), m.imageFormat);
    }

    ValDir* groups = AddChild(entry, QStringLiteral("MatGroups"));
    for (const MatGroupDef& g : m.matGroups) {
        ValDir* available = AddChild(AddChild(groups, g.group), QStringLiteral("AviableMaterials"));
        for (const QString& material : g.materials)
            available->SetBool(material, true);
    }

    if (m.hasLight)
        WriteLight(entry, m.light);
}

void CatalogueWriter::WriteConfig(ValDir* folder, const ModuleDef& m, const ConfigDef& c)
{
    ValDir* slotFolder = AddChild(folder, QStringLiteral("Slots"));
    ValDir* groups = AddChild(folder, QStringLiteral("MatGroups"));
    ValDir* children = AddChild(folder, QStringLiteral("Children"));
    // The walk goes over the module's slot definitions, so every slot gets a key, empty when
    // unoccupied. A child naming an unknown slot is not written, and if two children name one slot
    // the later wins.
    for (const SlotDef& s : m.slotDefs) {
        const ConfigDef* mounted = nullptr;
        for (const ConfigDef& child : c.children) {
            if (child.slot == s.name)
                mounted = &child;
        }
        SetKey(slotFolder, s.name, mounted ? mounted->module : QString());
        if (!mounted)
            continue;
        // The slot key names the module even when it does not resolve; only then is its subtree
        // left out of "Children".
        const ModuleDef* childModule = m_catalogue.ResolveInGroup(s, mounted->module);
        if (childModule)
            WriteConfig(AddChild(children, s.name), *childModule, *mounted);
    }
    for (const auto& material : c.materials)
        SetKey(groups, material.first, material.second);
}

std::vector<PlacedBlock> CatalogueWriter::Assemble(const ModuleDef& m, const ConfigDef& c, const Mat34& world) const
{
    std::vector<PlacedBlock> blocks;
    for (const Block& p : m.shape.GetBlocks()) {
        PlacedBlock placed;
        placed.block = p;
        for (int i = 0; i < 8; ++i) {
            Vec3 v = p.corners[i];
            v *= world;
            placed.block.corners[i] = v;
        }
        auto it = c.materials.find(p.group);
        // A block whose group has no material in the configuration gets an empty material name.
        placed.material = it == c.materials.end() ? QString() : it->second;
        blocks.push_back(placed);
    }
    for (const ConfigDef& child : c.children) {
        const SlotDef* slot = m.FindSlot(child.slot);
        const ModuleDef* childModule = slot ? m_catalogue.ResolveInGroup(*slot, child.module) : nullptr;
        // The room does not draw what an invisible slot holds.
        if (!childModule || slot->invisible)
            continue;
        // Children are always drawn in the closed position. Multiplying by the parent's world
        // composes nested slots, so a grandchild carries both transforms.
        const SlotPosition& at = slot->positions[0];
        const std::vector<PlacedBlock> more
            = Assemble(*childModule, child, world * Mat34::FromQuat(at.rotation, at.translation));
        blocks.insert(blocks.end(), more.begin(), more.end());
    }
    return blocks;
}

QString CatalogueWriter::PhotoKey(const ModuleDef& m, const ConfigDef& c) const
{
    // For example "Stock/Box.module|basic|300". Modules sharing a lookKey and a configuration name
    // share one photo even if their materials differ.
    return (m.lookKey.isEmpty() ? m.GetPath() : m.lookKey) + QLatin1Char('|') + c.name + QLatin1Char('|')
        + QString::number(m.photoSize);
}

QImage CatalogueWriter::GetPhoto(const ModuleDef& m, const ConfigDef& c)
{
    const QString key = PhotoKey(m, c);
    auto it = m_photos.constFind(key);
    if (it != m_photos.constEnd())
        return it.value();
    const QImage photo = m_renderer.Render(Assemble(m, c, Mat34::Identity), m.photoSize);
    m_photos.insert(key, photo);
    return photo;
}

QByteArray CatalogueWriter::GetPhotoBytes(const ModuleDef& m, const ConfigDef& c)
{
    const QString key = PhotoKey(m, c) + QLatin1Char('|') + QLatin1String(m.photoFormat);
    auto it = m_photoFiles.constFind(key);
    if (it != m_photoFiles.constEnd())
        return it.value();
    // Only "jpg" is encoded with quality 88; every other format is passed -1.
    const QByteArray bytes = EncodeImage(GetPhoto(m, c), m.photoFormat.constData(), m.photoFormat == "jpg" ? 88 : -1);
    m_photoFiles.insert(key, bytes);
    return bytes;
}

} // namespace demo
