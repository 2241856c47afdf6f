#include "update_check_widget.h"

#include "initialization_progress_dialog.h"
#include "log.h"
#include "mainwindow.h"
#include "tips_dialog.h"
#include "tips_downloader.h"
#include "update_installer.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>

namespace tvp {

namespace {

// What the ended check leaves for the user: an installer to start, or the failure of an update
// the user asked for. Everything else is in the log only.
void Report(MainWindow* window, InitializationProgressDialog* check)
{
    const QString title = QCoreApplication::translate("StartupUpdateCheck", "Обновление программы");
    if (!check->m_downloadedPath.isEmpty()) {
        const auto answer = QMessageBox::question(
            window, title,
            QCoreApplication::translate("StartupUpdateCheck",
                                        "Обновление загружено и проверено. Установить его сейчас? Программа будет закрыта."),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        if (answer != QMessageBox::Yes || !window->MaybeSave(false))
            return;
        TipsDialog::EnableTips();
        if (StartInstaller(check->m_downloadedPath)) {
            LogInfo(QStringLiteral("starting update installer"));
            // The installer replaces the program: no close handling and no further question.
            QCoreApplication::exit(0);
            return;
        }
        LogError(QStringLiteral("the update installer could not be started"));
        QMessageBox::warning(window, title,
                             QCoreApplication::translate("StartupUpdateCheck", "Программу установки обновления не удалось запустить."));
        return;
    }
    if (check->m_offerAccepted && !check->m_cancelled && !check->m_failureText.isEmpty())
        QMessageBox::warning(window, title, check->m_failureText);
}

} // namespace

InitializationProgressDialog* StartBackgroundUpdateCheck(MainWindow* window)
{
    auto* check = new InitializationProgressDialog(window, false, InitializationProgressDialog::Mode::Background);
    if (check->m_done) {
        // Switched off, no server set, or no password given: ended before it began.
        Report(window, check);
        delete check;
        return nullptr;
    }
    auto* state = new QWidget(window->statusBar());
    state->setObjectName(QStringLiteral("updateCheckState"));
    auto* layout = new QHBoxLayout(state);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QCoreApplication::translate("StartupUpdateCheck", "Проверка обновлений..."), state));
    auto* cancel = new QPushButton(QCoreApplication::translate("StartupUpdateCheck", "Отменить"), state);
    cancel->setObjectName(QStringLiteral("cancelUpdateCheck"));
    layout->addWidget(cancel);
    window->statusBar()->addPermanentWidget(state);
    QObject::connect(cancel, &QPushButton::clicked, check, &InitializationProgressDialog::Cancel);
    QObject::connect(check, &InitializationProgressDialog::finished, window, [window, check, state]() {
        state->deleteLater();
        Report(window, check);
        check->deleteLater();
    }, Qt::QueuedConnection);
    return check;
}

void StartTipsDownload(MainWindow* window)
{
    auto* tips = new TipsDownloader(window);
    if (!tips->Start()) {
        delete tips;
        return;
    }
    QObject::connect(tips, &TipsDownloader::ended, tips, &QObject::deleteLater);
}

} // namespace tvp
