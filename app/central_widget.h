#pragma once

#include <QFrame>

class GLView;
class QButtonGroup;
class QToolButton;

// The main window's central frame: a column of render-mode and projection buttons beside the 3D
// view. The view's format and its shadows come from the settings "options/fsaa" and
// "options/shadowQuality", read here once.
class CentralWidget : public QFrame
{
    Q_OBJECT

public:
    // The button groups belong to window, the buttons and the view to this frame.
    explicit CentralWidget(QWidget* window);

    // The projection buttons' ids in the order of the buttons; the id is not the ViewType.
    static int ViewTypeOfProjButton(int id);

    GLView* m_glView = nullptr;
    QButtonGroup* m_colorModeButtons = nullptr;
    QButtonGroup* m_projButtons = nullptr;

public slots:
    // Ids 0-4 set the render mode; then the view repaints.
    void colorModeButtonClicked(int id);
    // Ids 0-6 set the camera's view type.
    void projButtonClicked(int id);

private:
    QToolButton* AddButton(QButtonGroup* group, int id, const QString& toolTip, const QString& icon);
};
