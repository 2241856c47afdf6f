#pragma once

#include "print_system.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QSizeF>
#include <QString>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace tvp {

// The program's print jobs. Every document window hands its job here, and the job lives on
// whether or not that window does: it is handed to the print system by a thread of its own for
// as long as its bytes move, then followed there until its fate is known. What the user must hear
// of it comes as told on the window's thread, which the main window shows in its status line.
// The threads the print system is asked on are kept here too, and every one ends with the owner.
class PrintJobs : public QObject
{
    Q_OBJECT

public:
    // A PDF document for a queue.
    struct Job
    {
        QByteArray pdf;
        QString queue;
        // Its name in the queue.
        QString title;
        // What its window says of a print that failed, before the cause.
        QString failure;
        int copies = 1;
        // The paper, standing, in millimetres: the queue prints on it rather than on its own.
        QSizeF paperMm;
    };

    // A job whose hand-over goes on.
    struct Sending
    {
        int id = 0;
        QString title;
        QString queue;
        // Of the document's bytes, those the print system has taken.
        qint64 taken = 0;
        qint64 size = 0;
        // Since the user pressed OK.
        qint64 elapsedMs = 0;
    };

    explicit PrintJobs(QObject* parent = nullptr);
    ~PrintJobs() override;

    // The program's own, made the first time it is needed and ended before the application goes.
    static PrintJobs& Program();
    // Ends the program's own within the program's limits; nothing when none was made.
    static void EndProgram();

    // Takes the job, within the program's print limits as they are now; its id.
    int Submit(Job job);
    // The user gives the job up: it is not printed, even when the print system has it whole.
    void Cancel(int id);
    // The jobs being handed over, oldest first.
    QList<Sending> Sendings() const;
    // Some job is still handed over or followed.
    bool Busy() const;

    // Runs work on a thread of the owner's; quit is set once the owner ends, and the work then
    // returns soon.
    void RunAside(std::function<void(const std::atomic<bool>& quit)> work);

    // Waits up to waitMs for the jobs being handed over; then cancels those the print system has
    // not taken by then, so that none stays held in its queue, stops following the others and
    // ends every thread, within a bounded moment. Jobs are taken again afterwards.
    void End(int waitMs);

    // Called on the job's thread once the print system has made the job, before the document
    // goes (for tests that stop the print system just then).
    static std::function<void()>& CreatedHook();

    struct Shared;

signals:
    // The jobs being handed over, or what they have sent, changed.
    void sendingChanged();
    // What the user is told of job id: a problem (not printed, held, not answering) or news.
    void told(int id, const QString& text, bool problem);

private:
    struct Entry;
    struct Aside;

    static void Work(PrintJobs* owner, std::shared_ptr<Shared> shared);
    void Watch();
    void GiveUp(Entry& entry);
    void Tell(int id, const QString& text, bool problem);
    void Refused(int id, const QString& cause);
    void Taken(int id, int jobId);
    void Finished(int id);
    Entry* Find(int id) const;

    std::vector<std::unique_ptr<Entry>> m_entries;
    std::vector<std::unique_ptr<Aside>> m_asides;
    QTimer m_watch;
    int m_nextId = 1;
};

} // namespace tvp
