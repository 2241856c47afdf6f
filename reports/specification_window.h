#pragma once

#include "print_preview_window.h"

#include "signal_receivers.h"

#include <QImage>

#include <memory>

class QDoubleSpinBox;
class QTimer;
class SceneManager;
class SpecificationPagedDocument;
class ValDir;

// The specification of the open project as printed pages, with the customer's discount and the
// way on to the order. Rebuilt from the scene and the project whenever it opens and the discount
// changes. It holds a pointer into the project tree, so it closes when the project is replaced.
class Specification : public PrintPreview
{
    Q_OBJECT

public:
    // shot: the picture of the room taken when the window was opened.
    // names: the project file the page names and where the PDF is proposed.
    Specification(QWidget* parent, const SceneManager& scene, const ValDir* project, std::shared_ptr<QImage> shot,
        const DocumentNames& names = DocumentNames());
    ~Specification() override;

    // The main window's command: the project tree brought up to date, the view's picture, and
    // the window shown without waiting, modal over its parent (deleted on close). Null without a
    // project, or when the template is refused: a box tells why and no window opens.
    static Specification* Open(QWidget* parent, const SceneManager& scene, const ValDir* project, const QImage& viewPicture,
        const DocumentNames& names);

    QDoubleSpinBox* GetDiscountBox() const { return m_discountBox; }
    QAction* GetSendOrderAction() const { return m_sendOrderAction; }
    const ValDir* GetProject() const { return m_project; }
    // The pages shown, printed and saved.
    const SpecificationPagedDocument* GetSpecification() const { return m_specification.get(); }
    // How long the last rebuild took, in milliseconds.
    qint64 GetLastRebuildTime() const { return m_lastRebuildMs; }

    // Rebuilds taking longer than this are not repeated for every step of the box: the steps
    // are gathered and the document is rebuilt once they pause.
    static constexpr int SlowRebuildMs = 100;
    static constexpr int CoalesceMs = 150;

signals:
    // "Оформить заказ": whoever answers opens the order form over this window with the shot; the
    // action stands enabled only while someone is connected.
    void sendOrderRequested(std::shared_ptr<QImage> shot);
    // The discount box was set to percent: the project keeps it, the window rebuilds from it.
    void discountEdited(double percent);

public slots:
    void updateSpecificationDoc();
    void discountChanged(double value);
    void callSendOrder();
    // The project's tree or scene is about to go: nothing may touch them any more, and the window
    // closes.
    void ProjectReplaced();

protected:
    // A rebuild the discount box's steps still wait for is made before a print or a PDF.
    void MakePendingChanges() override;
    void connectNotify(const QMetaMethod& signal) override;
    void disconnectNotify(const QMetaMethod& signal) override;

private:
    Specification(QWidget* parent, const SceneManager& scene, const ValDir* project,
        std::shared_ptr<SpecificationPagedDocument> pages, std::shared_ptr<QImage> shot, const DocumentNames& names);

    const SceneManager& m_scene;
    const ValDir* m_project;
    std::shared_ptr<SpecificationPagedDocument> m_specification;
    std::shared_ptr<QImage> m_shot;
    QDoubleSpinBox* m_discountBox = nullptr;
    QAction* m_sendOrderAction = nullptr;
    // Whether anyone answers sendOrderRequested: the action is enabled only then.
    SignalReceivers m_orderReceivers;
    QTimer* m_rebuildTimer = nullptr;
    qint64 m_lastRebuildMs = 0;
};
