/*
 * Asks in a modal message box over the owner whether to download a found update, naming the file
 * and its size; Yes is the default button and only Yes returns true.
 */
#include "update_offer_dialog.h"

#include "outside_text_widget.h"
#include "tvp_utils.h"

#include <QMessageBox>

bool UpdateOfferDialog::Ask(QWidget* owner, const QString& name, qint64 size)
{
    QMessageBox box(QMessageBox::Information, tr("Update"),
                    tr("Program update found.\n\nFile: %1\nSize: %2\n\nStrongly recomended to download and install "
                       "it.\nDo you want to download it?")
                        .arg(name, tvp::ByteSizeToText(quint64(size))),
                    QMessageBox::Yes | QMessageBox::No, owner);
    // The file's name is the server's.
    tvp::FitOutsideText(&box);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}
