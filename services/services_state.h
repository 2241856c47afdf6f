#pragma once

#include "update_installer.h"

#include <QString>

#include <functional>

class QUrl;
class QWidget;

// What the update check can be given from outside; the program keeps the defaults, tests give
// their own certificate authority and key and answer the offer themselves. Its limits are given by
// whoever starts it (transfer.h).
struct UpdateCheckEnvironment
{
    QString caFile;
    // Folder the verified installer is written into, relative to the working folder.
    QString updatesFolder = QStringLiteral("updates");
    // The key the build fixed; only tests give another one here, never a setting.
    QString publicKeyHex = tvp::UpdatePublicKey();
    // The offer: true to download. Empty: the message box.
    std::function<bool(QWidget* parent, const QString& name, qint64 size)> askDownload;
};

// Where tests and the developer tool stand in for the user, the network and the browser in the
// services library. Default-made, everything asks the user.
struct ServicesTestSeams
{
    // The start-up progress window's update check.
    UpdateCheckEnvironment updateCheck;
    // The boxes of the shop directory's reader; icon is a QMessageBox::Icon. Empty: a modal
    // QMessageBox.
    std::function<void(QWidget* parent, int icon, const QString& title, const QString& text)> shopMessage;
    // What the where-to-buy dialog opens a web address with. Empty: the user's browser.
    std::function<bool(const QUrl& url)> openUrl;
};

ServicesTestSeams& GetServicesTestSeams();

// Empties what the services library holds for the run: the message ids the user suppressed, and
// the test seams back to the program's defaults. For tests; the program keeps it until it ends.
void ResetServicesState();
