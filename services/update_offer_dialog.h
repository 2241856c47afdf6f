#pragma once

#include <QCoreApplication>
#include <QString>

class QWidget;

// The question that offers a found update for download, as a message box over the owner.
class UpdateOfferDialog
{
    Q_DECLARE_TR_FUNCTIONS(UpdateOfferDialog)

public:
    // True when the user wants the update downloaded.
    static bool Ask(QWidget* owner, const QString& name, qint64 size);
};
