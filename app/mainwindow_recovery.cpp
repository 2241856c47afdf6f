#include "mainwindow.h"

#include "log.h"
#include "recovery_copy.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>

namespace {

// The project as the texts name it: its file, or the name of one never saved.
QString ShownName(const QString& fileName)
{
    return QFileInfo(fileName).isAbsolute() ? QDir::toNativeSeparators(fileName) : fileName;
}

} // namespace

bool MainWindow::WriteRecoveryCopy()
{
    if (!m_project->Root())
        return false;
    const QString name = ShownName(m_project->FileName());
    QString reason;
    FillProjectTree();
    const QString path
        = tvp::recovery::Write(m_project->Root(), m_project->FileName(), m_project->IsUntitled(), m_recoveryCopy, &reason);
    if (path.isEmpty()) {
        tvp::LogError(tr("Изменения проекта %1 потеряны: копия для восстановления не записана (%2).").arg(name, reason));
        return false;
    }
    m_recoveryCopy = path;
    tvp::LogWarning(tr("Изменения проекта %1 не сохранены в его файл; они записаны в копию для восстановления %2. "
                       "При следующем запуске программа предложит восстановить проект.")
                        .arg(name, QDir::toNativeSeparators(path)));
    return true;
}

void MainWindow::DropRecoveryCopy()
{
    if (m_recoveryCopy.isEmpty())
        return;
    tvp::recovery::Remove(m_recoveryCopy);
    m_recoveryCopy.clear();
}

void MainWindow::EndOnRequest(const QString& why)
{
    if (m_ending)
        return;
    tvp::LogInfo(tr("Получен сигнал завершения %1: программа закрывается, ничего не спрашивая.").arg(why));
    if (m_endAnswer == EndAnswer::None && m_project->IsModified()) {
        if (WriteRecoveryCopy())
            m_endAnswer = EndAnswer::Copied;
    } else if (m_endAnswer != EndAnswer::Copied) {
        DropRecoveryCopy();
    }
    // Every event loop ends, those of open boxes too, and no new one waits for the user.
    QCoreApplication::exit(0);
    PrepareToEnd();
}

bool MainWindow::AnswerSessionEnd(const std::function<bool()>& allowsInteraction)
{
    if (!m_project->IsModified() || m_endAnswer != EndAnswer::None)
        return true;
    if (!allowsInteraction()) {
        if (WriteRecoveryCopy())
            m_endAnswer = EndAnswer::Copied;
        return true;
    }
    tvp::LogInfo(tr("Сеанс рабочего стола завершается: вопрос о сохранении проекта."));
    // As File Exit asks; Cancel keeps the session and the program running.
    if (MaybeSave(true))
        return false;
    m_endAnswer = EndAnswer::Answered;
    DropRecoveryCopy();
    return true;
}

bool MainWindow::OfferRecoveryCopies()
{
    for (const tvp::recovery::Copy& copy : tvp::recovery::Find()) {
        const QString name = ShownName(copy.projectName);
        QMessageBox box(QMessageBox::Question, tr("Восстановление проекта"),
                        tr("Программа была закрыта системой (выход из сеанса или выключение компьютера) %2, когда "
                           "изменения проекта %1 не были сохранены. Они записаны в копию для восстановления.\n\n"
                           "Восстановить проект? Он откроется с несохранёнными изменениями; файл проекта останется "
                           "прежним, пока вы не сохраните проект.\n\n"
                           "«Удалить копию» удаляет изменения безвозвратно; «Не сейчас» оставляет копию, и "
                           "программа спросит о ней при следующем запуске.")
                            .arg(name, QLocale().toString(copy.written.toLocalTime(), QLocale::ShortFormat)),
                        QMessageBox::NoButton, this);
        box.setTextFormat(Qt::PlainText);
        QPushButton* restore = box.addButton(tr("&Восстановить"), QMessageBox::AcceptRole);
        QPushButton* remove = box.addButton(tr("&Удалить копию"), QMessageBox::DestructiveRole);
        QPushButton* later = box.addButton(tr("&Не сейчас"), QMessageBox::RejectRole);
        box.setDefaultButton(restore);
        box.setEscapeButton(later);
        box.exec();
        if (box.clickedButton() == remove) {
            tvp::recovery::Remove(copy.path);
            tvp::LogInfo(tr("Копия для восстановления проекта %1 удалена по выбору пользователя.").arg(name));
            continue;
        }
        if (box.clickedButton() != restore) {
            tvp::LogInfo(tr("Копия для восстановления проекта %1 оставлена: %2.")
                             .arg(name, QDir::toNativeSeparators(copy.path)));
            continue;
        }
        // One that cannot be read was told in a box; it stays for another try.
        if (!OpenProjectFile(copy.path))
            continue;
        // Under its own name and changed: the project's file is written only by the user's Save.
        m_project->SetFileName(copy.projectName);
        m_project->SetUntitled(copy.untitled || !QFileInfo(copy.projectName).isAbsolute());
        m_project->MarkChanged();
        // The copy is kept until the user has decided at the end of this run, and replaced if the
        // system ends it again.
        m_recoveryCopy = copy.path;
        tvp::LogInfo(tr("Проект %1 восстановлен из копии %2.").arg(name, QDir::toNativeSeparators(copy.path)));
        m_startupChoicePending = false;
        OfferTips();
        return true;
    }
    return false;
}
