// Writes "showTips" = true into group "options" of the program's settings and nothing else.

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
    {
        QSettings settings;
        settings.beginGroup(QStringLiteral("options"));
        settings.setValue(QStringLiteral("showTips"), true);
        settings.endGroup();
    }
    return 0;
}
