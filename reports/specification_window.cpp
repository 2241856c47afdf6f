/*
 * Previews the specification of the open project in pages and rebuilds them when the discount
 * changes. Each rebuild collects the scene's report data, loads the project's price settings and
 * hands them, the dealer logo and the view picture to the shared paged document. A discount edit
 * is emitted first and then rebuilds at once, or through a single-shot timer once the last rebuild
 * was slow. The send-order action's enabled state is updated from m_orderReceivers as receivers of
 * sendOrderRequested connect and disconnect. ProjectReplaced clears the project, after which every
 * rebuild returns early.
 */
#include "specification_window.h"

#include "busy_progress.h"
#include "log.h"
#include "module_instance.h"
#include "program_globals.h"
#include "report_data.h"
#include "specification_document.h"
#include "tvp_utils.h"
#include "valdir.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaMethod>
#include <QTimer>
#include <QToolBar>

// Delegates with a new paged document of its own.
Specification::Specification(QWidget* parent, const SceneManager& scene, const ValDir* project,
    std::shared_ptr<QImage> shot, const DocumentNames& names)
    : Specification(parent, scene, project, std::make_shared<SpecificationPagedDocument>(), std::move(shot), names)
{
}

// The parent is the window it blocks: the window manager keeps it above that one.
Specification::Specification(QWidget* parent, const SceneManager& scene, const ValDir* project,
    std::shared_ptr<SpecificationPagedDocument> pages, std::shared_ptr<QImage> shot, const DocumentNames& names)
    : PrintPreview(pages, parent, tr("Спецификация"), QPageLayout::Portrait)
    , m_scene(scene)
    , m_project(project)
    , m_specification(std::move(pages))
    , m_shot(std::move(shot))
    , m_orderReceivers(this, QMetaMethod::fromSignal(&Specification::sendOrderRequested),
          [this](bool anyone) { m_sendOrderAction->setEnabled(anyone); })
{
    SetDocumentNames(names);
    // Single shot with interval CoalesceMs: each discount step restarts it, so a run of steps ends
    // in one rebuild.
    m_rebuildTimer = new QTimer(this);
    m_rebuildTimer->setSingleShot(true);
    m_rebuildTimer->setInterval(CoalesceMs);
    connect(m_rebuildTimer, &QTimer::timeout, this, &Specification::updateSpecificationDoc);

    // The pages are filled before the toolbar exists; the rebuild touches neither the discount box
    // nor the action.
    updateSpecificationDoc();

    QToolBar* bar = addToolBar(tr("Проект"));
    bar->setObjectName(QStringLiteral("toolbar_project"));
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_discountBox = new QDoubleSpinBox;
    m_discountBox->setRange(-100.0, 100.0);
    m_discountBox->setSingleStep(1.0);
    m_discountBox->setSuffix(tvp::PercentSign());
    // Set before valueChanged is connected at the end, so the starting value neither emits
    // discountEdited nor rebuilds.
    m_discountBox->setValue(m_project ? double(m_project->GetFloat(QStringLiteral("discount"), 0.0f)) : 0.0);
    auto* container = new QWidget;
    auto* layout = new QHBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(tr("Скидка: ")));
    layout->addWidget(m_discountBox);
    bar->addWidget(container);
    // Ctrl+P stays with printing.
    m_sendOrderAction = bar->addAction(QIcon(QStringLiteral(":/icons/images/send_order.png")), tr("&Оформить заказ"),
        this, &Specification::callSendOrder);
    // Stays disabled until m_orderReceivers reports a receiver.
    m_sendOrderAction->setEnabled(false);
    connect(m_discountBox, &QDoubleSpinBox::valueChanged, this, &Specification::discountChanged);
}

Specification::~Specification() = default;

Specification* Specification::Open(
    QWidget* parent, const SceneManager& scene, const ValDir* project, const QImage& viewPicture, const DocumentNames& names)
{
    if (!project) {
        tvp::LogWarning(tr("Спецификация: нет открытого проекта"));
        return nullptr;
    }
    // The view picture is copied as RGB32 and shared, so every rebuild and the send-order signal
    // use the same image.
    auto shot = std::make_shared<QImage>(viewPicture.convertToFormat(QImage::Format_RGB32));
    auto* window = new Specification(parent, scene, project, shot, names);
    // Made: what follows may wait for the user.
    tvp::EndBusyProgress();
    return ShowWindowModal(window) ? window : nullptr;
}

void Specification::updateSpecificationDoc()
{
    if (!m_project)
        return;
    QElapsedTimer clock;
    clock.start();
    // Stops a waiting timed rebuild, which would otherwise repeat this one.
    m_rebuildTimer->stop();

    const std::shared_ptr<ReportData> report = ModuleInstance::CollectReportData(m_scene);
    report->LoadPriceSettings(m_project);

    const QImage logo = SpecificationDocument::DealerLogo(m_project);
    const QImage shot = m_shot ? *m_shot : QImage();
    m_specification->SetContent(*report, m_project, logo, shot, QString(), m_names.projectFile);
    m_view->UpdateScrollRanges();
    m_view->viewport()->update();
    // Kept for discountChanged: if this rebuild took longer than SlowRebuildMs, the next discount
    // step waits for the timer instead of rebuilding at once.
    m_lastRebuildMs = clock.elapsed();
}

void Specification::discountChanged(double value)
{
    if (!m_project)
        return;
    emit discountEdited(value);
    // Holding the box's arrow sends a step after another: on a large room each rebuild is felt.
    if (m_lastRebuildMs > SlowRebuildMs)
        m_rebuildTimer->start();
    else
        updateSpecificationDoc();
}

void Specification::MakePendingChanges()
{
    // Only a timed rebuild still waiting needs running, so the pages show the latest discount.
    if (m_project && m_rebuildTimer->isActive())
        updateSpecificationDoc();
}

void Specification::callSendOrder()
{
    if (!m_project)
        return;
    // The project is checked again after the emit because a receiver may replace it meanwhile.
    emit sendOrderRequested(m_shot);
    // The order form writes the order number and the customer into the project: the pages
    // show them from now on, and a print made at once carries them.
    if (m_project)
        updateSpecificationDoc();
}

void Specification::connectNotify(const QMetaMethod& signal)
{
    m_orderReceivers.Connected(signal);
    PrintPreview::connectNotify(signal);
}

void Specification::disconnectNotify(const QMetaMethod& signal)
{
    m_orderReceivers.Disconnected(signal);
    PrintPreview::disconnectNotify(signal);
}

void Specification::ProjectReplaced()
{
    // The tree goes: nothing may touch it any more.
    m_project = nullptr;
    // Stopped so no timed rebuild fires while the window closes.
    m_rebuildTimer->stop();
    close();
}
