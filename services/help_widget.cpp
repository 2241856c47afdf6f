#include "help_widget.h"

#include "ui_help_widget.h"

#include "program_globals.h"
#include "services_resources.h"
#include "tvp_utils_widget.h"

#include <QApplication>
#include <QDir>
#include <QKeySequence>
#include <QPointer>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>

HelpWidget::HelpWidget(QWidget* parent, const QString& page)
    : QWidget(parent, Qt::Window)
    , ui(std::make_unique<Ui::HelpWidget>())
{
    InitServicesResources();
    ui->setupUi(this);
    // The box above the page names the page shown: a line to read, not a field to type in.
    ui->lineEdit->setFrame(false);
    ui->lineEdit->setFocusPolicy(Qt::NoFocus);
    ui->lineEdit->setBackgroundRole(QPalette::Window);
    connect(ui->textBrowser, &QTextBrowser::sourceChanged, this, [this](const QUrl& source) {
        const QString title = ui->textBrowser->documentTitle();
        ui->lineEdit->setText(title.isEmpty() ? source.fileName() : title);
        ui->lineEdit->setCursorPosition(0);
    });
    ui->textBrowser->setSearchPaths({ GetProgramFolder() + QStringLiteral("doc/") });
    ui->textBrowser->setSource(QUrl(page));
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
}

HelpWidget::~HelpWidget() = default;

namespace tvp {

HelpWidget* OpenHelp(const QString& geometryName)
{
    // One help window: asked for again, the one open comes to the front.
    static QPointer<HelpWidget> s_open;
    if (s_open && s_open->isVisible()) {
        s_open->raise();
        s_open->activateWindow();
        return s_open;
    }
    const QString previous = QDir::currentPath();
    // A missing folder leaves the working folder as it was; the browser then shows nothing.
    QDir::setCurrent(previous + QStringLiteral("/doc"));
    // Beside the main window, not over it: the user reads and works at once. Asked for from a
    // modal dialog it must be modal too, or the dialog would block it; that dialog is its parent,
    // so that the window manager keeps it above the window it blocks.
    QWidget* modal = QApplication::activeModalWidget();
    auto* help = new HelpWidget(modal, QStringLiteral("index.htm"));
    if (modal)
        MakeModalOverParent(help, Qt::ApplicationModal);
    help->setAttribute(Qt::WA_DeleteOnClose);
    if (geometryName.isEmpty()) {
        // Over the catalogue rather than the room, clear of the main window's title bar buttons.
        PlaceInCorner(help, Qt::BottomRightCorner, AvailableScreenArea(help));
        help->show();
    } else {
        LoadWidgetGeometry(geometryName, help);
        SaveWidgetGeometry(geometryName, help);
    }
    QDir::setCurrent(previous);
    s_open = help;
    return help;
}

} // namespace tvp
