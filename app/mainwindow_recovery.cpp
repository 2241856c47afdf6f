#include "mainwindow.h"

#include "dealer_info_dialog.h"
#include "dialogs/plain_box.h"
#include "dialogs/recovery_offer_dialog.h"
#include "end_signals.h"
#include "log.h"
#include "project_file.h"
#include "project_guard.h"
#include "recovery_copy.h"
#include "session_loss.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QSessionManager>

void MainWindow::TakeEndRequests()
{
    auto* ends = new EndSignals(this);
    connect(ends, &EndSignals::requested, this,
            [this](int signalNumber) { EndOnRequest(EndSignals::Name(signalNumber)); });
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        bool asked = false;
        const bool goOn = AnswerSessionEnd([&manager, &asked]() { return asked = manager.allowsInteraction(); });
        // Cancelled, the interaction is ended by Qt with the cancel of the logout.
        if (!goOn)
            manager.cancel();
        else if (asked)
            manager.release();
    });
    // The session's end comes as the application's Quit.
    qApp->installEventFilter(this);
    // A session manager that is gone may be the first sign of a session that ends: the changes go
    // into the copy at once, and the program runs on without a session. The user's own end later
    // still asks, and drops the copy as answered.
    tvp::WatchSessionLoss(this, [this]() {
        tvp::LogWarning(tr("Связь с диспетчером сеанса рабочего стола потеряна: программа работает дальше без "
                           "сеанса."));
        if (m_guard->HasUnsavedWork())
            m_guard->WriteCopy();
    });
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Qt's own Quit once the window has closed goes on as usual.
    if (watched == QCoreApplication::instance() && event->type() == QEvent::Quit && !m_ending) {
        EndBySession();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::EndOnRequest(const QString& why)
{
    if (m_ending)
        return;
    tvp::LogInfo(tr("Получен сигнал завершения %1: программа закрывается, ничего не спрашивая.").arg(why));
    EndWithoutAsking(false);
}

void MainWindow::EndBySession()
{
    if (m_ending)
        return;
    tvp::LogInfo(tr("Сеанс рабочего стола завершается: программа закрывается."));
    EndWithoutAsking(true);
}

void MainWindow::EndWithoutAsking(bool answerHolds)
{
    if (!answerHolds || !m_openDealerDeclined)
        AnswerOpenDealerWindow(false);
    m_guard->EndWithoutAsking(answerHolds);
    // Every event loop ends, those of open boxes too, and no new one waits for the user.
    QCoreApplication::exit(0);
    PrepareToEnd();
}

bool MainWindow::AnswerSessionEnd(const std::function<bool()>& allowsInteraction)
{
    const bool dealerTyped = m_openDealer && m_openDealer->HasTypedValues();
    if (!dealerTyped && !m_guard->HasUnsavedWork())
        return true;
    // Asked of the session manager only where there is something to ask.
    const bool interaction = allowsInteraction();
    if (!AnswerOpenDealerWindow(interaction))
        return false;
    if (!m_guard->HasUnsavedWork())
        return true;
    if (!interaction) {
        m_guard->WriteCopy();
        return true;
    }
    // A checkpoint comes the same way as a logout: Qt does not tell them apart.
    tvp::LogInfo(tr("Сеанс рабочего стола сохраняет работу программ (выход из сеанса или контрольная точка): "
                    "вопрос о сохранении проекта."));
    // As File Exit asks; Cancel keeps the program running and cancels a logout.
    if (MaybeSave(true))
        return false;
    // Neither the project nor its copy is touched: after a checkpoint or a cancelled logout the
    // program goes on, and any later end asks or copies again.
    m_guard->SetSessionAnswered();
    return true;
}

void MainWindow::TellUnwrittenCopies()
{
    QStringList parts;
    for (const tvp::recovery::Failure& failure : tvp::recovery::TakeFailures()) {
        const QString name = tvp::recovery::ShownName(failure.projectName);
        tvp::LogWarning(tr("Изменения проекта %1 потеряны при завершении программы %2: копия для восстановления "
                           "не записана (%3).")
                            .arg(name, tvp::recovery::ShownTime(failure.when), failure.reason));
        parts << tr("Программа была закрыта системой %2, когда изменения проекта %1 не были сохранены, и записать "
                    "их в копию для восстановления не удалось (%3). Эти изменения потеряны.")
                     .arg(name, tvp::recovery::ShownTime(failure.when), failure.reason);
    }
    if (parts.isEmpty())
        return;
    parts << tr("Копии для восстановления записываются в папку %1. Проверьте, что в неё можно записывать файлы и "
                "что на диске есть место, иначе при следующем таком завершении изменения снова будут потеряны.")
                 .arg(QDir::toNativeSeparators(tvp::recovery::Folder()));
    tvp::PlainBox(this, QMessageBox::Warning, tr("Восстановление проекта"), parts.join(QStringLiteral("\n\n")));
}

bool MainWindow::OfferRecoveryCopies()
{
    TellUnwrittenCopies();
    for (;;) {
        const QList<ProjectGuard::Offer> offers = m_guard->TakeOffers();
        if (offers.isEmpty())
            return false;
        RecoveryOfferDialog dialog(offers, this);
        // Closed by an end signal, nothing is decided.
        if (dialog.exec() != QDialog::Accepted || dialog.GetAnswer() == RecoveryOfferDialog::Answer::Later) {
            m_guard->KeepOffered();
            return false;
        }
        if (dialog.GetAnswer() == RecoveryOfferDialog::Answer::RemoveAll) {
            m_guard->RemoveOffered();
            return false;
        }
        // One that cannot be read was told in a box; it stays for another try, and the list is
        // offered again.
        const int chosen = dialog.Selected();
        if (!OpenProjectFile(offers.at(chosen).copy.path)) {
            m_guard->KeepOffered();
            if (m_ending)
                return false;
            continue;
        }
        m_guard->Restored(chosen);
        m_startupChoicePending = false;
        OfferTips();
        return true;
    }
}
