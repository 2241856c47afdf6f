#pragma once

#include <QString>

class QFileDialog;
class QWidget;

namespace tvp {

// Qt's own file dialog as the program shows every one; each file dialog of the program is made
// ready by this. Qt's widgets: the platform's dialogs do not speak the program's language. Qt
// writes the sizes and dates of its list in the system's locale, not in the program's language,
// and Debian's Qt catalogue lacks the type of a folder: the list shows the three in the program's
// language (the default locale). As it opens, and as a folder's files come in, its places and
// columns are made wide enough for their texts (Qt's own first layout cuts them, and the layout
// Qt keeps from the last use may be one made for another language).
void PrepareFileDialog(QFileDialog* dialog);

// The size of a file as the list shows it: "0 байт", "2,0 кБ", "117,7 МБ".
QString FileSizeText(qint64 bytes);

// Qt's own dialogs (the platform's ones add no suffix and do not speak the program's language),
// each with its list as above; "" when the user cancels.
// A file to write, starting at proposal (a folder, or a file's path whose name is proposed); a
// file that exists is asked about. selectedFilter, when given, chooses the filter first and gets
// the one chosen.
QString AskSaveFileName(QWidget* parent, const QString& caption, const QString& proposal, const QString& filter,
    QString* selectedFilter = nullptr);
// An existing file, starting in the folder or at the file.
QString AskOpenFileName(QWidget* parent, const QString& caption, const QString& start, const QString& filter);
// An existing folder, starting in the folder.
QString AskExistingFolder(QWidget* parent, const QString& caption, const QString& start);

} // namespace tvp
