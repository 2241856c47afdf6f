// Writes "showTips" = true into group "options" of the program's settings and nothing else.

#include "settings_keys.h"

#include <QCoreApplication>
#include <QSettings>

namespace {

// The tool prints nothing, not even Qt's remarks on the environment.
void Silent(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

int main(int argc, char** argv)
{
    qInstallMessageHandler(Silent);
    // The same names as the program, so both reach one settings store.
    QCoreApplication::setOrganizationName(QStringLiteral("Tovel"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("tovel.example"));
    QCoreApplication::setApplicationName(QStringLiteral("TovelFurnitureDesigner"));
    QCoreApplication application(argc, argv);
    // The program's key; only its name is taken, so the tool stays on Qt Core alone.
    QSettings().setValue(QLatin1String(tvp::keys::ShowTips), true);
    return 0;
}
