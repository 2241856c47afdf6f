#pragma once

#include <QTextEdit>

class QMimeData;

// The text field of the program's forms. What a paste, a drop or a middle click brings is taken
// only when it holds text (or HTML, where the field takes rich text): Qt's own insertion crashes
// on the empty selection data an X server hands out when nothing owns the PRIMARY selection.
class GuardedTextEdit : public QTextEdit
{
    Q_OBJECT

public:
    explicit GuardedTextEdit(QWidget* parent = nullptr);

    // Whether source holds anything a field like this would insert.
    static bool HasInsertableData(const QMimeData* source, bool richText);

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};
