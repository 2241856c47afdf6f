#include "scroll_text_edit.h"

ScrollTextEdit::ScrollTextEdit(QWidget* parent)
    : QTextEdit(parent)
{
}

ScrollTextEdit::~ScrollTextEdit() = default;

void ScrollTextEdit::scrollContentsBy(int dx, int dy)
{
    emit NeedRecalcCEPositions();
    QTextEdit::scrollContentsBy(dx, dy);
}
