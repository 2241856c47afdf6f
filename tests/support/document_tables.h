#pragma once

// Whether a laid-out document keeps every table, at any depth, within its page's text width.

#include <QAbstractTextDocumentLayout>
#include <QString>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace document_tables {

// The first table (or frame) that reaches past the right margin of the document's page, as
// "right edge > text width: its text"; "" when every one stays within.
inline QString PastThePage(QTextDocument* document)
{
    const QTextFrameFormat root = document->rootFrame()->frameFormat();
    // A table of the whole width reaches some pixels into the margin by its borders and spacing.
    const qreal right = document->pageSize().width() - root.rightMargin() + 8;
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    QList<QTextFrame*> frames = document->rootFrame()->childFrames();
    while (!frames.isEmpty()) {
        QTextFrame* frame = frames.takeFirst();
        const QRectF rect = layout->frameBoundingRect(frame);
        if (rect.right() > right) {
            QTextCursor cursor(document);
            cursor.setPosition(frame->firstPosition());
            cursor.setPosition(frame->lastPosition(), QTextCursor::KeepAnchor);
            return QStringLiteral("%1 > %2: %3").arg(rect.right()).arg(right).arg(cursor.selectedText().left(200));
        }
        frames << frame->childFrames();
    }
    return QString();
}

} // namespace document_tables
