#pragma once

#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace tvp {

class PrintJobs;

// A small window over the program's windows that shows each job whose hand-over to the print
// system has gone on for about a second: how much of it the print system has taken, and a button
// to cancel it. It never takes the keyboard, and stays within reach of the window the user works
// in, a modal one included; it goes once no job is being handed over.
class PrintJobsWindow : public QWidget
{
    Q_OBJECT

public:
    explicit PrintJobsWindow(PrintJobs* jobs);
    ~PrintJobsWindow() override;

    // The program's own over the program's jobs, made the first time a job is handed over.
    static PrintJobsWindow* ForProgram();

    // A job is shown once its hand-over has taken this long.
    static constexpr int ShowAfterMs = 1000;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct Row
    {
        int id = 0;
        QWidget* box = nullptr;
        QLabel* label = nullptr;
        QProgressBar* bar = nullptr;
        QPushButton* cancel = nullptr;
    };

    void Update();
    // Over the window the user works in, within its reach.
    void Place();

    QPointer<PrintJobs> m_jobs;
    QVBoxLayout* m_rows = nullptr;
    QList<Row> m_shown;
    // The jobs whose rows the user closed the window on: not shown again.
    QList<int> m_dismissed;
    QTimer m_timer;
};

} // namespace tvp
