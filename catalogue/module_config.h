#pragma once

#include "valdir_based_class.h"

#include <QCoreApplication>
#include <QImage>
#include <QString>
#include <QStringList>

#include <memory>

class Module;
class QPixmap;
class ValDir;

// One configuration of a module: a folder of the module's "Config" (slot contents, materials by
// group, children, photo). A full configuration belongs to its module's list and carries its
// name and a 150 x 150 preview; a partial one only wraps a folder for its creator (the copy
// buffer, a report). Either keeps its module alive and never owns its folder.
class ModuleConfig : public ValDirBasedClass, public shared_clone_of_this<ModuleConfig>
{
    Q_DECLARE_TR_FUNCTIONS(ModuleConfig)

public:
    static constexpr int PreviewSize = 150;

    ModuleConfig(const std::shared_ptr<Module>& module, ValDir* folder, bool full);
    ~ModuleConfig() override;

    ModuleConfig(const ModuleConfig&) = delete;
    ModuleConfig& operator=(const ModuleConfig&) = delete;

    // For a material configuration "placement@colour" the colour configuration, otherwise the
    // folder name; empty for a partial configuration.
    const QString& GetName() const { return m_name; }
    const std::shared_ptr<Module>& GetModule() const { return m_module; }

    bool HasPhoto() const { return m_hasPhoto; }
    // The preview; null without a photo, and while the program has no GUI application (a
    // command-line tool), which pixmaps need.
    std::shared_ptr<QPixmap> GetPhoto() const;
    // The same preview as an image, available without a GUI application.
    QImage GetPhotoImage() const;

    // Splits a colour configuration name at '/', ')' and '.'.
    static QStringList ParseMatConfigName(const QString& name);
    // The photo scaled down to the preview's width when wider, centred and standing on the
    // bottom edge of a white square; a taller photo shows its lowest rows.
    static QImage MakePreview(const QImage& photo);
    // Forgets the previews shared between configurations with the same photo.
    static void ClearSharedPreviews();

private:
    // At open only the photo's header is read, so that a bad photo is reported then; the preview
    // is made when it is first asked for, and configurations with the same photo share it.
    void CheckPhoto();
    QImage DecodePreview() const;

    mutable bool m_hasPhoto = false;
    mutable std::shared_ptr<QPixmap> m_photo;
    QString m_name;
    std::shared_ptr<Module> m_module;
    // Without a GUI application: the preview as an image, made once.
    mutable QImage m_photoImage;
    // The folder's photo bytes (shared with the value, not copied), their format and the module's
    // path for a late warning.
    QByteArray m_photoBytes;
    QByteArray m_photoFormat;
    QString m_modulePath;
};
