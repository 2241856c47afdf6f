#pragma once

class QTextDocument;

namespace tvp {

// Every part of a document within its page's width, whatever its texts hold. Qt never lays a
// table narrower than its widest unbreakable piece, so a long word, a run joined by no-break
// spaces, nowrap text, a letter or word spacing, an indent, a margin or a padding far wider than
// a page widens its table, and the whole document when that table holds it.
//
// BoundFormats, before the layout: spacings, indents, margins, paddings and letter sizes are
// bounded far above what any ordinary document uses, so these print as they are; width is the
// page's text width in the document's pixels.
void BoundFormats(QTextDocument* document, double width);
// KeepWithinPageWidth, after it: when something still reaches past the page's text width, the
// runs that cannot break and are wider than half the width break (between their words, else
// within them) and nowrap paragraphs that wide wrap; then a quarter, an eighth; what still
// reaches past wraps anywhere. A document that fits is left as it is.
void KeepWithinPageWidth(QTextDocument* document);
// Both, for a document laid out on its page already (whose content was made anew after the page
// was set up).
void KeepToPageWidth(QTextDocument* document);
// Whether anything of the laid-out document, a table or a line, reaches past the right margin
// of its page (beyond a few pixels of borders).
bool PastPageWidth(QTextDocument* document);

} // namespace tvp
