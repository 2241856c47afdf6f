#pragma once

#include "document_output.h"
#include "keep_together.h"

#include <QHash>
#include <QList>
#include <QTextDocument>
#include <QUrl>
#include <QImage>
#include <QVariant>

#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>

class ProgramImageHandler;
class QPainter;

// A rich-text document of the program: it shows only the resources the program added to it.
// Template and project texts may name any file in an <img src>; nothing is ever loaded from
// outside for them.
class ProgramDocument : public QTextDocument
{
    Q_OBJECT

public:
    explicit ProgramDocument(QObject* parent = nullptr);

    // Adds the resource, and remembers it for copies.
    void AddProgramResource(int type, const QString& name, const QVariant& value);
    // A full copy: content, formats, page set-up and the added resources. (QTextDocument::clone
    // makes a plain document, which would load files.)
    std::unique_ptr<ProgramDocument> CloneProgramDocument() const;
    // The added image of that name; null when there is none.
    QImage ProgramImage(const QString& name) const;
    // A drawing of size natural, shown where an image of that name stands: draw paints it anew
    // onto every page, PDF and printer as vectors (text stays text), scaled to the image's size
    // in the text. Copies share it.
    struct Drawing
    {
        QSizeF natural;
        std::function<void(QPainter*)> draw;
    };
    void AddProgramDrawing(const QString& name, const Drawing& drawing);
    // The drawing of that name; null when there is none.
    const Drawing* ProgramDrawing(const QString& name) const;
    // What names the document at the foot of each page, beside its number, when it takes more
    // than one: a page that comes apart still says whose it is. Copies keep it.
    // One line, a value in it bounded as a document prints it (tvp::BoundedValue).
    void SetRunningName(const QString& name);
    const QString& RunningName() const { return m_runningName; }
    // The picture (an <img> of that name) the page may draw smaller, down to FittedPictureShare of
    // its size, so that the document takes fewer pages (ProgramPagedDocument). Copies keep it.
    static constexpr double FittedPictureShare = 0.5;
    void SetFittedPicture(const QString& name) { m_fittedPicture = name; }
    const QString& FittedPicture() const { return m_fittedPicture; }
    // Draws every <img> of that name at scale of the size the text gives it.
    void ScalePicture(const QString& name, double scale);

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    struct Resource
    {
        int type;
        QUrl name;
        QVariant value;
    };
    // Looked up by name at every layout and paint of an image: a list of thousands (the
    // assembling list's trees) would be walked once per image.
    QList<Resource> m_resources;
    QHash<std::pair<int, QUrl>, qsizetype> m_resourceIndex;
    // Node-based: a Drawing* stays valid while others are added.
    std::unordered_map<QString, Drawing> m_drawings;
    ProgramImageHandler* m_imageHandler;
    QString m_runningName;
    QString m_fittedPicture;
};
