#pragma once

#include "recovery_copy.h"
#include "saved_instances.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class ValDir;

// Writes recovery copies on a thread of its own, so that the window that made the tree never
// waits for the disk: a tree taken from the project is handed over with the furniture's entries
// taken but not written (the bulk of a project), made whole, turned into the file's bytes and
// written as one unit (tvp::recovery::WriteUnit) there. One job waits at most: a newer
// one replaces it unbegun. The one under way is always finished, never cut short.
class CopyWriter
{
public:
    struct Job
    {
        QString path;
        std::unique_ptr<ValDir> tree;
        tvp::recovery::Note note;
        // The furniture's entries for the tree's empty "Instances"; none when the tree is whole.
        std::shared_ptr<const SavedInstances> instances;

        // The entries written into the tree, and the note's count of furniture taken from it.
        void Complete();
    };
    struct Result
    {
        QString path;
        bool written = false;
        // The same bytes as the copy at path already holds: nothing was written.
        bool same = false;
        QString reason;
        QDateTime when;
        // Milliseconds the thread spent on the bytes and on the disk.
        double bytesMs = 0;
        double diskMs = 0;
    };

    // done is called on the writer's thread after each job.
    explicit CopyWriter(std::function<void(const Result&)> done);
    // The job under way finished, the waiting one written too.
    ~CopyWriter();
    CopyWriter(const CopyWriter&) = delete;
    CopyWriter& operator=(const CopyWriter&) = delete;

    void Post(Job job);
    // The job not begun dropped; returns once the one under way is done.
    void Cancel();
    // Returns once every posted job is done.
    void Wait();
    // The copy at path is gone: an equal tree is written again.
    void Forget();

private:
    void Run();

    std::function<void(const Result&)> m_done;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::unique_ptr<Job> m_next;
    bool m_busy = false;
    bool m_stop = false;
    // The digest of what was last written, and where.
    QByteArray m_lastDigest;
    QString m_lastPath;
    std::thread m_thread;
};
