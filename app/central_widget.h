#pragma once

#include <QFrame>

class GLView;
class QAbstractButton;
class QButtonGroup;
class QToolButton;
struct ViewState;

// The main window's central frame: a column of render-mode and projection buttons beside the 3D
// view, which the window makes and hands in. The window shows a project's view state here after a
// read and takes it from here before a save.
class CentralWidget : public QFrame
{
    Q_OBJECT

public:
    // The button groups belong to window, the buttons and the view to this frame.
    CentralWidget(QWidget* window, GLView* view);

    // The projection buttons' ids in the order of the buttons; the id is not the ViewType.
    static int ViewTypeOfProjButton(int id);

    // The checked button's id in each group, as a project stores it; -1 when none is checked.
    int CheckedProjButton() const;
    int CheckedColorModeButton() const;
    // Checks the buttons of these ids without running their slots; an id that names no button
    // leaves its group as it is.
    void CheckButtons(int projButton, int colorModeButton);
    // The camera, the preview and the checked buttons, as a project stores them.
    // frame, when given, is the view's document picture grabbed just now: the preview is made from
    // it rather than drawn again.
    ViewState State(const QImage& frame = QImage()) const;
    // The same without the preview, which is not drawn: for a recovery copy.
    ViewState StateWithoutPreview() const;
    // The state shown without acting on the buttons: the camera values it has, the buttons of its
    // ids, the view's render mode and the view type of the projection's; an id that names nothing
    // leaves its choice as it is. Camera values from which the room
    // cannot be shown give the room's own framing instead (Camera::ShowState), and false.
    bool ShowState(const ViewState& state);
    // The button the user presses for an id; null for none.
    QAbstractButton* ProjButton(int id) const;
    QAbstractButton* ColorModeButton(int id) const;

public slots:
    // Ids 0-4 set the view's render mode; then the view repaints.
    void colorModeButtonClicked(int id);
    // Ids 0-6 set the camera's view type.
    void projButtonClicked(int id);

private:
    QToolButton* AddButton(QButtonGroup* group, int id, const QString& toolTip, const QString& icon);

    GLView* m_glView = nullptr;
    QButtonGroup* m_colorModeButtons = nullptr;
    QButtonGroup* m_projButtons = nullptr;
};
