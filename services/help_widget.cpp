#include "help_widget.h"

#include "ui_help_widget.h"

#include "program_globals.h"
#include "services_resources.h"
#include "tvp_utils_widget.h"

#include <QApplication>
#include <QDir>
#include <QKeySequence>
#include <QShortcut>
#include <QUrl>

HelpWidget::HelpWidget(QWidget* parent, const QString& page)
    : QWidget(parent)
    , ui(std::make_unique<Ui::HelpWidget>())
{
    InitServicesResources();
    ui->setupUi(this);
    ui->textBrowser->setSearchPaths({ GetProgramFolder() + QStringLiteral("doc/") });
    ui->textBrowser->setSource(QUrl(page));
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
}

HelpWidget::~HelpWidget() = default;

namespace tvp {

HelpWidget* OpenHelp(const QString& geometryName)
{
    const QString previous = QDir::currentPath();
    // A missing folder leaves the working folder as it was; the browser then shows nothing.
    QDir::setCurrent(previous + QStringLiteral("/doc"));
    // Beside the main window, not over it: the user reads and works at once. Asked for from a
    // modal dialog it must be modal too, or the dialog would block it.
    auto* help = new HelpWidget(nullptr, QStringLiteral("index.htm"));
    if (QApplication::activeModalWidget())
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
