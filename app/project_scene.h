#pragma once

#include <functional>

class GLView;
class ValDir;

// The projection and render mode as a project stores them in "View": the ids of the view's
// projection and render-mode buttons (the projection's is not the ViewType; CentralWidget maps
// it), -1 for none.
struct ViewModes
{
    int projType = 0;
    int renderMode = 0;
};

// The step between the open project's tree and the scene the window shows, both ways: the placed
// instances ("Instances"), the room ("Room"), the camera and the projection and render mode
// ("View"). Owned by the project, which calls it on every clear, load and save; it reads and
// writes no file and asks nothing. Any of the view and the functions may be null.
class ProjectScene
{
public:
    // The modes the window shows, for a save.
    using ReadModes = std::function<ViewModes()>;
    // Shows the modes as chosen without acting on them; an id that names no mode leaves its
    // choice as it is.
    using ShowModes = std::function<void(const ViewModes&)>;

    ProjectScene(GLView* view, ReadModes readModes, ShowModes showModes);

    // Every instance gone, the room lamp too; the room, the camera, the view type, the render mode
    // and the modes shown back to their defaults.
    void Clear();
    // The instances of a completed tree (ProjectFile::Complete) placed in the scene; unless
    // instancesOnly, its room, camera, view type and render mode shown as well.
    void Read(ValDir* root, bool instancesOnly);
    // The scene written into root: "programVersion" set, then "Instances", "Room" and "View"
    // written anew.
    void Write(ValDir* root) const;

private:
    void Show(const ViewModes& modes) const;

    GLView* m_view;
    ReadModes m_readModes;
    ShowModes m_showModes;
};
