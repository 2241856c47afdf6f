#include "value_field_widget.h"

#include "outside_text_widget.h"
#include "tvp_utils.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidgetItem>
#include <QTextEdit>
#include <QVariant>

#include <algorithm>

namespace {

// What a field that shows a value cut keeps of it, and of itself as it was.
const char* const WholeProperty = "tvpWholeValue";
const char* const ShownProperty = "tvpShownValue";
// The notice that ends the shown text, and how much of the value stands before it.
const char* const NoticeProperty = "tvpCutNotice";
const char* const KeptProperty = "tvpKeptLength";
const char* const OwnToolTipProperty = "tvpOwnToolTip";
const char* const WatchedProperty = "tvpValueWatched";

// The widest a tooltip holding a whole value wraps at.
constexpr int TipWidth = 500;
// The widest a list's item shows a value at.
constexpr int MostItemWidth = 400;

QString CutFieldNote()
{
    return QCoreApplication::translate("ValueField",
        "Значение слишком длинное для этого поля: показано его начало. Пометка об обрезке стоит в поле "
        "за остальное: пока она на месте, остальное сохраняется целиком; сотрите её, и останется только то, "
        "что видно в поле. Очистить поле или заменить значение можно как обычно.");
}

QString CutCellNote()
{
    return QCoreApplication::translate("ValueField",
        "Значение показано не целиком. Оно сохраняется целиком, пока его не заменят новым.");
}

QString TextOf(const QLineEdit* field)
{
    return field->text();
}
QString TextOf(const QTextEdit* field)
{
    return field->toPlainText();
}
QString TextOf(const QPlainTextEdit* field)
{
    return field->toPlainText();
}
void SetText(QLineEdit* field, const QString& text)
{
    field->setText(text);
    // The beginning shows, not the end a long text leaves the cursor at.
    field->setCursorPosition(0);
}
void SetText(QTextEdit* field, const QString& text)
{
    field->setPlainText(text);
}
void SetText(QPlainTextEdit* field, const QString& text)
{
    field->setPlainText(text);
}

bool HoldsWhole(const QObject* field)
{
    return field->property(WholeProperty).isValid();
}

// Where the notice stands in the field's text, for the rest of the value it shows cut; -1 once the
// notice is gone (or the field shows no value cut).
qsizetype RestAt(const QObject* field, const QString& text)
{
    if (!HoldsWhole(field))
        return -1;
    if (text == field->property(ShownProperty).toString())
        return field->property(KeptProperty).toLongLong();
    const QString notice = field->property(NoticeProperty).toString();
    return notice.isEmpty() ? -1 : text.lastIndexOf(notice);
}

bool KeepsRest(const QObject* field, const QString& text)
{
    return RestAt(field, text) >= 0;
}

template <class Field>
void Restore(Field* field)
{
    if (!HoldsWhole(field))
        return;
    field->setToolTip(field->property(OwnToolTipProperty).toString());
    for (const char* name : { WholeProperty, ShownProperty, NoticeProperty, KeptProperty, OwnToolTipProperty })
        field->setProperty(name, QVariant());
}

template <class Field>
void ShowText(Field* field, const QString& value)
{
    if (!field)
        return;
    Restore(field);
    const QString shown = tvp::BoundedValue(value, tvp::MaxShownCost);
    if (shown == value) {
        SetText(field, value);
        return;
    }
    SetText(field, shown);
    // What the field shows is what BoundedValue kept of the value, then the notice.
    qsizetype kept = 0;
    while (kept < shown.size() && kept < value.size() && shown.at(kept) == value.at(kept))
        ++kept;
    const QString shownText = TextOf(field);
    const QString notice = shown.mid(kept);
    field->setProperty(OwnToolTipProperty, field->toolTip());
    field->setProperty(WholeProperty, value);
    field->setProperty(ShownProperty, shownText);
    field->setProperty(NoticeProperty, shownText.endsWith(notice) ? notice : QString());
    field->setProperty(KeptProperty, kept);
    // The notice ends the text, out of sight in a field that shows its beginning: the tooltip
    // repeats it.
    const QString note = CutFieldNote() + QLatin1Char('\n') + notice.trimmed();
    field->setToolTip(note);
    if (!field->property(WatchedProperty).toBool()) {
        field->setProperty(WatchedProperty, true);
        // The field stays the user's: the notice stands for the rest, which an edit around it
        // keeps; an edit that takes the notice away leaves what the field shows, and the field's
        // own undo brings the notice, and so the rest, back. Another text put in by the program (another choice
        // of a list, another address) is the field's own again.
        QObject::connect(field, &Field::textChanged, field, [field]() {
            if (!HoldsWhole(field))
                return;
            const bool keeps = KeepsRest(field, TextOf(field));
            const QString own = field->property(OwnToolTipProperty).toString();
            if (keeps && field->toolTip() == own)
                field->setToolTip(CutFieldNote() + QLatin1Char('\n')
                    + field->property(NoticeProperty).toString().trimmed());
            else if (!keeps && field->toolTip() != own)
                field->setToolTip(own);
        });
    }
}

template <class Field>
QString WholeOf(const Field* field)
{
    if (!field)
        return QString();
    const QString text = TextOf(field);
    const qsizetype at = RestAt(field, text);
    if (at < 0)
        return text;
    const QString whole = field->property(WholeProperty).toString();
    if (text == field->property(ShownProperty).toString())
        return whole;
    // The notice stands for the rest: what was typed before and after it goes around the rest.
    const qsizetype kept = field->property(KeptProperty).toLongLong();
    return text.left(at) + whole.mid(kept) + text.mid(at + field->property(NoticeProperty).toString().size());
}

QString WholeTip(const QString& value, const QFontMetrics& metrics, int width)
{
    return tvp::WholeTextTip(
        tvp::BoundedValue(value, tvp::MaxShownCost), metrics, std::min(std::max(width, TipWidth / 2), TipWidth));
}

} // namespace

namespace tvp {

void ShowValue(QLineEdit* field, const QString& value)
{
    ShowText(field, value);
}

void ShowValue(QTextEdit* field, const QString& value)
{
    ShowText(field, value);
}

void ShowValue(QPlainTextEdit* field, const QString& value)
{
    ShowText(field, value);
}

void ShowValue(QComboBox* box, const QString& value)
{
    if (!box)
        return;
    const int index = box->findText(value, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0) {
        box->setCurrentIndex(index);
        // An editable box shows the item's text, which may still be the one a value was cut from.
        if (box->lineEdit())
            ShowText(box->lineEdit(), value);
    } else if (box->lineEdit()) {
        ShowText(box->lineEdit(), value);
    } else if (box->currentIndex() >= 0) {
        // The item's text is what the box measures its width by.
        const int index = box->currentIndex();
        const QString shown = FitValue(value, box->fontMetrics(), MostItemWidth);
        box->setItemText(index, shown);
        box->setItemData(index, shown == value ? QVariant() : QVariant(value), WholeValueRole);
        box->setItemData(index, shown == value ? QVariant() : QVariant(shown), ShownValueRole);
        box->setItemData(index, shown == value ? QVariant() : QVariant(WholeTip(value, box->fontMetrics(), TipWidth)),
            Qt::ToolTipRole);
    }
}

QString ValueOf(const QLineEdit* field)
{
    return WholeOf(field);
}

qsizetype HiddenLength(const QLineEdit* field, bool replacingSelection)
{
    if (!field)
        return 0;
    const QString text = TextOf(field);
    const qsizetype at = RestAt(field, text);
    if (at < 0)
        return 0;
    const qsizetype notice = field->property(NoticeProperty).toString().size();
    if (replacingSelection && field->hasSelectedText()) {
        const qsizetype start = field->selectionStart();
        if (start < at + std::max<qsizetype>(notice, 1) && start + field->selectedText().size() > at)
            return 0;
    }
    return field->property(WholeProperty).toString().size() - field->property(KeptProperty).toLongLong()
        - field->property(NoticeProperty).toString().size();
}

QString ValueOf(const QTextEdit* field)
{
    return WholeOf(field);
}

QString ValueOf(const QPlainTextEdit* field)
{
    return WholeOf(field);
}

QString ValueOf(const QComboBox* box)
{
    if (!box)
        return QString();
    if (box->lineEdit())
        return WholeOf(box->lineEdit());
    const QVariant whole = box->currentData(WholeValueRole);
    if (whole.isValid() && box->currentText() == box->currentData(ShownValueRole).toString())
        return whole.toString();
    return box->currentText();
}

bool ShowsCutValue(const QWidget* field)
{
    if (const auto* box = qobject_cast<const QComboBox*>(field))
        field = box->lineEdit();
    if (const auto* line = qobject_cast<const QLineEdit*>(field))
        return KeepsRest(line, TextOf(line));
    if (const auto* text = qobject_cast<const QTextEdit*>(field))
        return KeepsRest(text, TextOf(text));
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(field))
        return KeepsRest(plain, TextOf(plain));
    return false;
}

QString FitValue(const QString& value, const QFontMetrics& metrics, int width, int lines)
{
    const int room = std::max(1, width) * std::max(1, lines);
    QString shown = OneLine(BoundedValue(value, MaxShownCost));
    // No character is narrower than a pixel, or nearly so: what lies beyond that never shows.
    if (shown.size() > room) {
        qsizetype cut = room;
        if (shown.at(cut - 1).isHighSurrogate())
            --cut;
        shown = shown.left(cut) + QChar(0x2026);
    }
    if (metrics.horizontalAdvance(shown) > room)
        shown = metrics.elidedText(shown, Qt::ElideRight, room);
    return shown;
}

void ShowValue(QLabel* label, const QString& value, int width)
{
    if (!label)
        return;
    label->setTextFormat(Qt::PlainText);
    const QString shown = FitValue(value, label->fontMetrics(), width);
    label->setText(shown);
    label->setToolTip(shown == value ? QString() : WholeTip(value, label->fontMetrics(), width));
}

void ShowValue(QAbstractButton* button, const QString& value, int width)
{
    if (!button)
        return;
    const QString shown = FitValue(value, button->fontMetrics(), width);
    button->setText(shown);
    const bool cut = shown != value;
    button->setToolTip(cut ? WholeTip(value, button->fontMetrics(), width) : QString());
    button->setProperty(WholeProperty, cut ? QVariant(value) : QVariant());
    button->setProperty(ShownProperty, cut ? QVariant(shown) : QVariant());
}

QString ValueOf(const QAbstractButton* button)
{
    if (!button)
        return QString();
    const QString text = button->text();
    if (HoldsWhole(button) && text == button->property(ShownProperty).toString())
        return button->property(WholeProperty).toString();
    return text;
}

void ShowValue(QTableWidgetItem* cell, const QString& value, const QFontMetrics& metrics, int width, int lines)
{
    if (!cell)
        return;
    QString shown = FitValue(value, metrics, width, lines);
    // Where it may take more lines, a word too long for one breaks (cut short already).
    if (lines > 1)
        shown = FitUnbrokenRuns(shown, metrics, width, lines + 1);
    cell->setText(shown);
    const bool cut = shown != value;
    cell->setData(WholeValueRole, cut ? QVariant(value) : QVariant());
    cell->setData(ShownValueRole, cut ? QVariant(shown) : QVariant());
    cell->setToolTip(cut ? QStringLiteral("<p>%1</p>%2").arg(CutCellNote().toHtmlEscaped(), WholeTip(value, metrics, width))
                         : QString());
}

QString ValueOf(const QTableWidgetItem* cell)
{
    if (!cell)
        return QString();
    const QString text = cell->text();
    const QVariant whole = cell->data(WholeValueRole);
    if (whole.isValid() && text == cell->data(ShownValueRole).toString())
        return whole.toString();
    return text;
}

} // namespace tvp
