#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class HelpWidget;
}

// The program's HTML help from the folder "doc/" of the program folder, with back, forward and
// home; links resolve in that folder.
class HelpWidget : public QWidget
{
    Q_OBJECT

public:
    HelpWidget(QWidget* parent, const QString& page);
    ~HelpWidget() override;

private:
    std::unique_ptr<Ui::HelpWidget> ui;
};

namespace tvp {
// Opens the help on "index.htm" as a window deleted when closed, with the working folder made
// "doc" for the time of opening and then put back. Asked for from a modal dialog, it is modal over
// that dialog, its parent. With a geometry name, the window is shown at the place and size stored
// under it, which is stored again at once; without, at the bottom right of the screen. Asked for
// while one is open, that one comes to the front. The window.
HelpWidget* OpenHelp(const QString& geometryName = QString());
} // namespace tvp
