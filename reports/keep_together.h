#pragma once

class QTextDocument;

namespace tvp {

// Keeps what belongs together on a page without stretching anything: a table row that a page's
// foot would cut (or that the layout would move on, stretching the row before it) begins a part
// of its table on the next page, the header rows repeated (the first row takes its whole table
// there, as a customer block framed in a row of the layout); a heading (or a block directly before
// a table) goes to the page where what it heads begins; a table's totals (its last rows of a label
// spanning columns) stay together with its last rows, never under a header row alone; the closing
// part (from the last heading after the last table, or all after it) stays on one page when it
// fits, with the last rows of the table before it (up to three besides its totals, or a table of a
// single row whole). For a paginated document of at most MaxDocumentPages pages.
// Apart: no rows go with the closing part; it begins the next page (at its heading) when it does
// not fit on the last rows' page, as after a table whose last rows hold its totals.
enum class ClosingPart { WithLastRows, Apart };
void KeepTogether(QTextDocument* document, ClosingPart closingPart = ClosingPart::WithLastRows);

} // namespace tvp
