#include "assembling_shots_widget.h"

#include "log.h"
#include "module_instance.h"
#include "program_globals.h"
#include "scene_manager.h"
#include "tvp_utils_gl.h"
#include "tvp_utils_widget.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QOpenGLWidget>
#include <QPushButton>
#include <QShortcut>

namespace {

int s_openWindows = 0;

} // namespace

MakeAssemblingShotsWidget::MakeAssemblingShotsWidget(
    QWidget* parent, const SceneManager& scene, QOpenGLWidget* view)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
    , m_view(view)
{
    setWindowTitle(tr("Assembling shots"));
    auto* addButton = new QPushButton(tr("Add shot"), this);
    auto* readyButton = new QPushButton(tr("Ready"), this);
    addButton->setObjectName(QStringLiteral("addShotButton"));
    readyButton->setObjectName(QStringLiteral("readyButton"));
    auto* layout = new QHBoxLayout;
    layout->setSpacing(5);
    layout->setContentsMargins(1, 1, 1, 1);
    // Each shot taken shows here: the view itself does not change when one is taken.
    m_countLabel = new QLabel(this);
    m_countLabel->setObjectName(QStringLiteral("shotCountLabel"));
    layout->addWidget(addButton);
    layout->addWidget(readyButton);
    layout->addWidget(m_countLabel);
    setLayout(layout);
    ShowCount();
    tvp::MakeRoomForTitle(this);
    // Esc leaves the mode as the window's close button does, also while the user works in the
    // view to set the next shot up.
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
    if (view) {
        m_viewEscape = new QShortcut(QKeySequence(Qt::Key_Escape), view);
        connect(m_viewEscape, &QShortcut::activated, this, &QWidget::close);
    }
    connect(addButton, &QPushButton::clicked, this, &MakeAssemblingShotsWidget::AddAssemblingShot);
    connect(readyButton, &QPushButton::clicked, this, &MakeAssemblingShotsWidget::Done);
    // Nobody keeps the window: it goes when it is closed.
    setAttribute(Qt::WA_DeleteOnClose);

    ModuleInstance::NumberTopLevelInstances(scene);
    ++s_openWindows;
    m_inMode = true;
}

MakeAssemblingShotsWidget::~MakeAssemblingShotsWidget()
{
    // The view stays; its Esc is the mode's only.
    delete m_viewEscape;
    EndMode();
}

void MakeAssemblingShotsWidget::EndMode()
{
    if (!m_inMode)
        return;
    m_inMode = false;
    --s_openWindows;
    emit modeEnded();
}

bool MakeAssemblingShotsWidget::IsOpen()
{
    return s_openWindows > 0;
}

void MakeAssemblingShotsWidget::ShowCount()
{
    m_countLabel->setText(tr("Снимков: %1").arg(m_shots.size()));
}

MakeAssemblingShotsWidget* MakeAssemblingShotsWidget::Run(
    const SceneManager& scene, QOpenGLWidget* view, std::function<void(const QList<QImage>&)> ready)
{
    if (IsOpen())
        return nullptr;
    auto* window = new MakeAssemblingShotsWidget(nullptr, scene, view);
    if (ready) {
        connect(window, &MakeAssemblingShotsWidget::doneButtonClicked, window,
            [ready](const QList<QImage>& shots) { ready(shots); });
    }
    // Over the view's corner: left to the window manager, a window kept on top may cover the
    // main window's own buttons.
    if (view && view->isVisible()) {
        const QRect area(view->mapToGlobal(QPoint(0, 0)), view->size());
        tvp::PlaceInCorner(window, Qt::TopLeftCorner, area.intersected(tvp::AvailableScreenArea(view)));
    }
    window->show();
    return window;
}

void MakeAssemblingShotsWidget::DeleteOpen()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (auto* shots = qobject_cast<MakeAssemblingShotsWidget*>(window))
            delete shots;
    }
}

void MakeAssemblingShotsWidget::AddAssemblingShot()
{
    if (!m_view) {
        tvp::LogWarning(tr("Снимок для монтажного листа: нет 3D-вида"));
        return;
    }
    m_shots.append(tvp::GrabViewForDocument(m_view));
    ShowCount();
    emit statusText(tr("Снимок %1 добавлен в монтажный лист").arg(m_shots.size()));
}

void MakeAssemblingShotsWidget::Done()
{
    EndMode();
    close();
    emit doneButtonClicked(m_shots);
}

void MakeAssemblingShotsWidget::closeEvent(QCloseEvent* event)
{
    EndMode();
    event->accept();
}
