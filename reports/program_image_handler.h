#pragma once

#include <QObject>
#include <QSizeF>
#include <QTextObjectInterface>

class ProgramDocument;
class QPainter;
class QRectF;
class QTextDocument;
class QTextFormat;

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
    // The size the text asks for, before it is bounded to the page.
    QSizeF AskedSize(QTextDocument* document, int positionInDocument, const QTextFormat& format);

    ProgramDocument* m_document;
};
