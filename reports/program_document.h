#pragma once

#include <QCoreApplication>
#include <QList>
#include <QPageLayout>
#include <QTextDocument>
#include <QTextObjectInterface>
#include <QUrl>
#include <QImage>
#include <QVariant>

#include <memory>

class ProgramDocument;

// Draws the images of a program document from its added resources alone. (Qt's own handler
// loads the file an image names when no resource has that name.)
class ProgramImageHandler : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    explicit ProgramImageHandler(ProgramDocument* document);
    QSizeF intrinsicSize(QTextDocument* document, int positionInDocument, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int positionInDocument,
        const QTextFormat& format) override;

private:
    ProgramDocument* m_document;
};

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

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    struct Resource
    {
        int type;
        QUrl name;
        QVariant value;
    };
    QList<Resource> m_resources;
    ProgramImageHandler* m_imageHandler;
};

namespace tvp {

// One centimetre in pixels of a device with that vertical resolution, the documents' page margin.
int CentimetreInPixels(int dpiY);
// Lays a document out as the page layout prints it, for a device of that resolution: the page
// size (the whole sheet in full-page mode), a 1 cm margin and a 10 pt default font.
void SetupDocumentPage(QTextDocument* document, const QPageLayout& layout, int dpiX, int dpiY);
// The page size alone (the margin and the font stay as they are).
void SetDocumentPageSize(QTextDocument* document, const QPageLayout& layout, int dpiX, int dpiY);
// A chosen file name without a suffix gets ".pdf"; any other name is kept.
QString PdfFileName(const QString& chosen);
// Prints the document into a PDF file with that page layout; no printer is needed. The file is
// written beside the target and renamed over it when complete. False with the reason in error.
// A document without a page size gets the layout's (Qt would print a plain copy of it).
bool PrintToPdf(QTextDocument* document, const QString& path, const QPageLayout& layout, QString* error);

} // namespace tvp
