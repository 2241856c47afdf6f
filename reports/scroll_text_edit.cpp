#include "scroll_text_edit.h"

ScrollTextEdit::ScrollTextEdit(QWidget* parent)
    : QTextEdit(parent)
{
    // Tab goes on to the dialog's buttons, as in every form of the program.
    setTabChangesFocus(true);
}

ScrollTextEdit::~ScrollTextEdit() = default;

void ScrollTextEdit::scrollContentsBy(int dx, int dy)
{
    emit NeedRecalcCEPositions();
    QTextEdit::scrollContentsBy(dx, dy);
}
