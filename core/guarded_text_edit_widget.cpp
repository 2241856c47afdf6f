/*
 * Lets a paste, a drop or a middle click insert only text, or HTML where the field takes rich
 * text. Both Qt's check and the insertion go through HasInsertableData.
 */
#include "guarded_text_edit_widget.h"

#include <QMimeData>

GuardedTextEdit::GuardedTextEdit(QWidget* parent)
    : QTextEdit(parent)
{
}

bool GuardedTextEdit::HasInsertableData(const QMimeData* source, bool richText)
{
    // formats() first: an empty selection answers it without asking the X server for data.
    if (!source || source->formats().isEmpty())
        return false;
    return source->hasText() || (richText && source->hasHtml());
}

bool GuardedTextEdit::canInsertFromMimeData(const QMimeData* source) const
{
    return HasInsertableData(source, acceptRichText());
}

void GuardedTextEdit::insertFromMimeData(const QMimeData* source)
{
    if (isReadOnly() || !HasInsertableData(source, acceptRichText()))
        return;
    // Non-empty HTML is taken first when the field takes rich text; empty HTML falls through to
    // the plain text.
    if (acceptRichText() && source->hasHtml()) {
        const QString html = source->html();
        if (!html.isEmpty()) {
            insertHtml(html);
            ensureCursorVisible();
            return;
        }
    }
    const QString text = source->text();
    // An empty text inserts nothing and leaves the cursor where it is.
    if (text.isEmpty())
        return;
    insertPlainText(text);
    ensureCursorVisible();
}
