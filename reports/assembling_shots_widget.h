#pragma once

#include <QImage>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class QCloseEvent;
class QLabel;
class QShortcut;
class QOpenGLWidget;
class SceneManager;

// The small floating window over the 3D view that takes the pictures for the assembling list.
// While one is open the program is in assembling shots mode: the view shows the report numbers of
// the top-level instances (its opener tells the scene so), which the window numbers when it is made.
class MakeAssemblingShotsWidget : public QWidget
{
    Q_OBJECT

public:
    // view: the 3D view whose frame buffer is grabbed; not owned, and may go first.
    MakeAssemblingShotsWidget(QWidget* parent, const SceneManager& scene, QOpenGLWidget* view);
    ~MakeAssemblingShotsWidget() override;

    // The main window's command: a new window over the view, shown, whose shots go to ready
    // when it is finished. Null, and nothing changes, while a window is open already.
    static MakeAssemblingShotsWidget* Run(const SceneManager& scene, QOpenGLWidget* view, std::function<void(const QList<QImage>&)> ready);
    // A window is open and not finished: the program is in assembling shots mode.
    static bool IsOpen();
    // Deletes every open window without its shots being handed on.
    static void DeleteOpen();

    const QList<QImage>& GetShots() const { return m_shots; }

signals:
    // Finished, closed or deleted, whichever comes first; before the shots are handed on.
    void modeEnded();
    void doneButtonClicked(QList<QImage> shots);
    // For the status bar: a shot was taken.
    void statusText(const QString& text);

public slots:
    void AddAssemblingShot();
    void Done();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowCount();
    void EndMode();

    QPointer<QOpenGLWidget> m_view;
    QLabel* m_countLabel = nullptr;
    // Esc over the main window, on the view; deleted with this window.
    QPointer<QShortcut> m_viewEscape;
    QList<QImage> m_shots;
    bool m_inMode = false;
};
