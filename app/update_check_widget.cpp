#include "update_check_widget.h"

#include "log.h"
#include "mainwindow.h"
#include "outside_text_widget.h"
#include "server_wait_widget.h"
#include "settings_keys.h"
#include "status_notice_widget.h"
#include "tips_dialog.h"
#include "tips_downloader.h"
#include "update_check.h"
#include "update_installer.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>

namespace tvp {

namespace {

// What the ended check leaves for the user: an installer to start, or the failure of an update
// the user asked for; a check that could not be made says so, and why, in the status bar. Everything
// else is in the log only.
void Report(MainWindow* window, const UpdateCheck* check)
{
    const QString title = QCoreApplication::translate("StartupUpdateCheck", "Обновление программы");
    if (!check->DownloadedPath().isEmpty()) {
        const auto answer = OutsideTextBox(
            window, QMessageBox::Question, title,
            QCoreApplication::translate("StartupUpdateCheck",
                                        "Обновление загружено и проверено. Установить его сейчас? Программа будет закрыта."),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        if (answer != QMessageBox::Yes || !window->MaybeSave(false))
            return;
        TipsDialog::EnableTips();
        if (StartInstaller(check->DownloadedPath())) {
            LogInfo(QStringLiteral("starting update installer"));
            // The installer replaces the program: no close handling and no further question.
            QCoreApplication::exit(0);
            return;
        }
        LogError(QStringLiteral("the update installer could not be started"));
        OutsideTextBox(window, QMessageBox::Warning, title,
                       QCoreApplication::translate("StartupUpdateCheck", "Программу установки обновления не удалось запустить."));
        return;
    }
    if (check->GetOutcome() == UpdateCheck::Outcome::Cancelled || check->FailureText().isEmpty())
        return;
    // The failure may name the server, its folder and the update's file. In the bar it stays whole
    // within reach, whatever the bar shows meanwhile.
    if (check->OfferAccepted())
        OutsideTextBox(window, QMessageBox::Warning, title, check->FailureText());
    else
        ShowStatusNotice(window, window->statusBar(), title, check->FailureText());
}

} // namespace

UpdateCheck* StartBackgroundUpdateCheck(MainWindow* window)
{
    if (!ReadSetting(keys::AutoCheckUpdates).toBool())
        return nullptr;
    // The offer is asked over the window the check runs for.
    auto* check = new UpdateCheck(window, window);
    // It never asks for a password, nor waits on the store: either would stop the user at start.
    check->StartInBackground(window->GetTransferLimits().updateCheck);
    LogInfo(QStringLiteral("Checking updates."));
    if (check->IsDone()) {
        // No server set, or no password to log in with: ended before it began.
        Report(window, check);
        delete check;
        return nullptr;
    }
    auto* state = new QWidget(window->statusBar());
    state->setObjectName(QStringLiteral("updateCheckState"));
    auto* layout = new QHBoxLayout(state);
    layout->setContentsMargins(0, 0, 0, 0);
    const QString checking = QCoreApplication::translate("StartupUpdateCheck", "Проверка обновлений...");
    // Bounded like any long line of the bar, so the bar's messages keep their room beside it.
    auto* label = new StatusLine(state);
    label->SetFullText(checking);
    layout->addWidget(label);
    // A silent server is seen waited for, with the time the check still gives it.
    auto* wait = new ServerWait([check = QPointer<UpdateCheck>(check)]() { return check ? check->CurrentWait() : FtpClient::Wait(); },
                                state);
    QObject::connect(wait, &ServerWait::changed, label, [label, checking](const QString& text) {
        label->SetFullText(text.isEmpty() ? checking : checking + QLatin1Char(' ') + text);
    });
    wait->Start();
    auto* cancel = new QPushButton(QCoreApplication::translate("StartupUpdateCheck", "Отменить"), state);
    cancel->setObjectName(QStringLiteral("cancelUpdateCheck"));
    layout->addWidget(cancel);
    // No wider than the line wants: beside a message of the bar it gives way.
    state->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    window->statusBar()->addPermanentWidget(state);
    QObject::connect(cancel, &QPushButton::clicked, check, &UpdateCheck::Cancel);
    QObject::connect(check, &UpdateCheck::finished, window, [window, check, state]() {
        // Gone before any box is up: a box's own event loop would not delete it.
        window->statusBar()->removeWidget(state);
        state->hide();
        state->deleteLater();
        Report(window, check);
        check->deleteLater();
    }, Qt::QueuedConnection);
    return check;
}

void StartTipsDownload(MainWindow* window)
{
    auto* tips = new TipsDownloader(window);
    QObject::connect(tips, &TipsDownloader::finished, tips, &QObject::deleteLater);
    tips->StartInBackground(window->GetTransferLimits().tipsDownload);
}

} // namespace tvp
