#pragma once

#include <QDialog>
#include <QString>

class ProjectFileChooser;
class QCheckBox;

// The greeting at the first new project of a run: create a project, open one of the user's
// projects or an example, or read the help; and whether to show this again. The caller runs it
// and reads GetFileName.
class StartupDialog : public QDialog
{
    Q_OBJECT

public:
    // chooser: how "open a project" and "open an example" choose the file; none offers none.
    StartupDialog(QWidget* parent, ProjectFileChooser* chooser);

    // "options/showStartupDialog", true when missing.
    static bool IsShownAtStartup();
    // Stores whether the check box is ticked.
    void SetShownAtStartup();
    // The project to open, or empty for a new one.
    const QString& GetFileName() const { return m_fileName; }

public slots:
    void accept() override;
    void CreateProjectButtonClicked();
    void OpenProjectButtonClicked();
    void OpenExampleButtonClicked();
    void RunHelpButtonClicked();
    void on_m_pShowAtNextTime_stateChanged();

private:
    ProjectFileChooser* m_chooser;
    QString m_fileName;
    QCheckBox* m_pShowAtNextTime = nullptr;
};
