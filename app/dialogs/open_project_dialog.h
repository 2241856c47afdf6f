#pragma once

#include <QString>

class QWidget;

// Asks for one existing project file in a subfolder of the program folder, with the project
// preview beside the file list. The chosen path, or a null string when cancelled. The program
// folder is the current directory again afterwards.
QString OpenProjectDialog(QWidget* parent, const QString& subfolder, const QString& caption);
