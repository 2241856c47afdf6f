#pragma once

// The print buttons of the document windows, pressed as the user presses them: the print dialog
// answered with a PDF file in place of a printer, the PDF saved after it, and the print preview a
// button opens.

#include "modal_answers.h"
#include "print_dialog.h"
#include "print_preview_window.h"
#include "print_server.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPushButton>
#include <QToolBar>

#include <functional>

namespace print_buttons {

// Presses, and answers the print dialog that opens with a PDF file at path (on that paper when
// given); true when the file was written and the user was told its name. Without a print system
// of the test's own (print_server.h) there is none: the box saying no printer was found comes
// first.
inline bool PrintIntoPdf(const std::function<void()>& press, const QString& path, const QPageSize& paper = QPageSize())
{
    const bool noPrinter = !QFileInfo::exists(qEnvironmentVariable("CUPS_SERVER"));
    if (noPrinter)
        print_server::UseNoServer();
    ModalAnswers answers;
    if (noPrinter)
        answers.Box();
    answers.ThenOn<tvp::PrintDialog>([path, paper](tvp::PrintDialog* dialog) {
        dialog->SetFile(path);
        if (paper.isValid())
            dialog->SetPaper(paper);
        dialog->accept();
    });
    answers.Box();
    press();
    return answers.Done() && !answers.TimedOut() && QFile::exists(path)
        && answers.boxTexts.last().contains(QDir::toNativeSeparators(path));
}

// A document window's print and «Сохранить в PDF» buttons (printButton, saveToPdfButton) pressed in
// turn: printed into printed on that paper, then saved into saved; false when either did not write.
inline bool PrintThenSave(QWidget* window, const QString& printed, const QString& saved, const QPageSize& paper)
{
    auto* print = window->findChild<QPushButton*>(QStringLiteral("printButton"));
    auto* save = window->findChild<QPushButton*>(QStringLiteral("saveToPdfButton"));
    if (!print || !save || !PrintIntoPdf([print] { print->click(); }, printed, paper))
        return false;
    ModalAnswers answers;
    answers.FileName(saved).Box();
    save->click();
    return answers.Done() && !answers.TimedOut() && QFile::exists(saved);
}

// The action of the preview's print tool bar with that text; null when there is none.
inline QAction* ToolAction(const PrintPreview* window, const QString& text)
{
    for (QAction* action : window->GetPrintToolBar()->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// The print preview shown last; null when none is shown.
inline PrintPreview* ShownPreview()
{
    PrintPreview* preview = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* shown = qobject_cast<PrintPreview*>(window); shown && shown->isVisible())
            preview = shown;
    }
    return preview;
}

} // namespace print_buttons
