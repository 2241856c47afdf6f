#include "help_widget.h"

#include "program_globals.h"
#include "services_resources.h"
#include "tvp_utils_widget.h"

#include <QDir>
#include <QUrl>

HelpWidget::HelpWidget(QWidget* parent, const QString& page)
    : QWidget(parent)
{
    InitServicesResources();
    setupUi(this);
    textBrowser->setSearchPaths({GetProgramFolder() + QStringLiteral("doc/")});
    textBrowser->setSource(QUrl(page));
}

namespace tvp {

HelpWidget* OpenHelp(const QString& geometryName)
{
    const QString previous = QDir::currentPath();
    // A missing folder leaves the working folder as it was; the browser then shows nothing.
    QDir::setCurrent(previous + QStringLiteral("/doc"));
    auto* help = new HelpWidget(nullptr, QStringLiteral("index.htm"));
    help->setWindowModality(Qt::ApplicationModal);
    help->setAttribute(Qt::WA_DeleteOnClose);
    if (geometryName.isEmpty()) {
        help->show();
    } else {
        LoadWidgetGeometry(geometryName, help);
        SaveWidgetGeometry(geometryName, help);
    }
    QDir::setCurrent(previous);
    return help;
}

} // namespace tvp
