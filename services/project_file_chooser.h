#pragma once

#include <QString>

class QWidget;

// Lets the user choose an existing project file of a subfolder of the program folder, with the
// project's preview beside the list. The main window implements it; the dialogs that offer such
// a choice are given it.
class ProjectFileChooser
{
public:
    virtual ~ProjectFileChooser() = default;
    // "" when the user cancels.
    virtual QString ChooseProjectFile(QWidget* parent, const QString& subfolder, const QString& caption) = 0;
};
