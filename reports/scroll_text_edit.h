#pragma once

#include <QTextEdit>

// The report's text view; tells the dialog before it scrolls, so the fields laid over the text
// move with it.
class ScrollTextEdit : public QTextEdit
{
    Q_OBJECT

public:
    explicit ScrollTextEdit(QWidget* parent = nullptr);
    ~ScrollTextEdit() override;

signals:
    void NeedRecalcCEPositions();

protected:
    void scrollContentsBy(int dx, int dy) override;
};
