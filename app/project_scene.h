#pragma once

class GLView;
class QButtonGroup;
class ValDir;

// The step between the open project's tree and the scene the window shows, both ways: the placed
// instances ("Instances"), the room ("Room"), the camera and the projection and render-mode
// buttons ("View"). Owned by the project, which calls it on every clear, load and save; it reads
// and writes no file and asks nothing. Any of the view and the buttons may be null.
class ProjectScene
{
public:
    ProjectScene(GLView* view, QButtonGroup* projButtons, QButtonGroup* renderModeButtons);

    // Every instance gone, the room lamp too; the room, the camera, the view type, the render mode
    // and their buttons back to their defaults.
    void Clear();
    // The instances of a completed tree (ProjectFile::Complete) placed in the scene; unless
    // instancesOnly, its room, camera, view type and render mode shown as well.
    void Read(ValDir* root, bool instancesOnly);
    // The scene written into root: "programVersion" set, then "Instances", "Room" and "View"
    // written anew.
    void Write(ValDir* root) const;

private:
    GLView* m_view;
    QButtonGroup* m_projButtons;
    QButtonGroup* m_renderModeButtons;
};
