#include "text_field_guard_widget.h"

#include "log.h"
#include "value_field_widget.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>
#include <QToolTip>

#include <algorithm>

namespace {

// Qt names the paste entry of a text field's context menu so; a line field's has only its text,
// in Qt's own translation (held in variables, so that it stays out of the program's catalogue).
const QLatin1String PasteActionName("edit-paste");
const char* const LineEditContext = "QLineEdit";
const char* const LineEditPaste = "&Paste";

bool IsPasteEntry(const QAction* action, const QWidget* field)
{
    if (action->objectName() == PasteActionName)
        return true;
    return qobject_cast<const QLineEdit*>(field)
        && action->text().section(QLatin1Char('\t'), 0, 0)
        == QCoreApplication::translate(LineEditContext, LineEditPaste);
}

// Marks the entry that stands in for Qt's own.
const char* const GuardedMark = "tvpGuardedPaste";

enum class Verdict { Take, Nothing, TooLong, PastRoom };

// What a paste brings into a field, and what the field does with it.
struct Paste
{
    Verdict verdict = Verdict::Nothing;
    QString text;
    // How many characters a line field takes in place of its selection (-1 for any number).
    qsizetype room = -1;
};

// The editable text field that an event for this object reaches: the field itself, the viewport
// of a text field, or the spin box or editable combo box around a line field. Null for anything
// else and for read-only fields.
QWidget* FieldOf(QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    QLineEdit* line = qobject_cast<QLineEdit*>(widget);
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        line = combo->lineEdit();
    else if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget))
        line = spin->isReadOnly() ? nullptr : spin->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    if (line)
        return line->isReadOnly() ? nullptr : line;
    auto* area = qobject_cast<QAbstractScrollArea*>(widget);
    if (!area) {
        area = qobject_cast<QAbstractScrollArea*>(widget->parentWidget());
        if (!area || area->viewport() != widget)
            return nullptr;
    }
    if (auto* text = qobject_cast<QTextEdit*>(area))
        return text->isReadOnly() ? nullptr : text;
    if (auto* plain = qobject_cast<QPlainTextEdit*>(area))
        return plain->isReadOnly() ? nullptr : plain;
    return nullptr;
}

bool TakesRichText(const QWidget* field)
{
    const auto* text = qobject_cast<const QTextEdit*>(field);
    return text && text->acceptRichText();
}

// A line field of its own, with a bound of its own on its length; not a spin box's, whose
// validator judges what it takes.
QLineEdit* BoundedLineField(QWidget* field)
{
    auto* line = qobject_cast<QLineEdit*>(field);
    if (!line || qobject_cast<QAbstractSpinBox*>(line->parentWidget()))
        return nullptr;
    return line;
}

// Whether the field takes what source holds. formats() first: an empty selection answers it
// without asking the X server for data. The data itself is read once: each read of a foreign
// selection is a transfer from its owner. A line field takes at most what its bound leaves room
// for; keepsSelection when the paste goes beside the selection rather than in its place.
Paste Judge(QWidget* field, const QMimeData* source, bool keepsSelection = false)
{
    Paste paste;
    if (!source || source->formats().isEmpty())
        return paste;
    // What the field would insert: the HTML where it takes rich text, else the text.
    if (TakesRichText(field) && source->hasHtml())
        paste.text = source->html();
    else if (source->hasText())
        paste.text = source->text();
    if (paste.text.isEmpty())
        return paste;
    if (paste.text.size() > tvp::MaxInsertedText) {
        paste.verdict = Verdict::TooLong;
        return paste;
    }
    paste.verdict = Verdict::Take;
    if (QLineEdit* line = BoundedLineField(field)) {
        // The bound holds for the whole value: the rest of a value shown cut counts too.
        const qsizetype left = line->text().size() - (keepsSelection ? 0 : line->selectedText().size())
            + tvp::HiddenLength(line, !keepsSelection);
        paste.room = std::max<qsizetype>(0, line->maxLength() - left);
        // Qt's own line field would take what fits and drop the rest without a word.
        if (paste.text.size() > paste.room)
            paste.verdict = Verdict::PastRoom;
    }
    return paste;
}

// Typing into a line field that shows a value cut: Qt bounds only the text it shows, so a key
// that would carry the whole value, its rest out of sight, past the bound is taken here and does
// nothing, as a full field does.
bool RefuseTyping(QObject* watched, const QKeyEvent* key)
{
    const QString typed = key->text();
    if (typed.isEmpty() || (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
        return false;
    for (const QChar c : typed) {
        if (c.category() == QChar::Other_Control)
            return false;
    }
    QLineEdit* line = BoundedLineField(FieldOf(watched));
    if (!line)
        return false;
    const qsizetype hidden = tvp::HiddenLength(line, true);
    return hidden > 0 && line->text().size() - line->selectedText().size() + hidden + typed.size() > line->maxLength();
}

// How a menu's closing takes to settle: the focus it hands back would hide a tip shown sooner.
constexpr int MenuSettleMs = 150;

// Tells beside the field (after the menu it was chosen from has gone, with tipDelayMs) and in the
// log.
void Tell(QWidget* field, const QString& text, int tipDelayMs)
{
    tvp::LogInfo(text);
    const QPointer<QWidget> target(field);
    const auto tell = [target, text]() {
        if (target && target->isVisible())
            QToolTip::showText(target->mapToGlobal(QPoint(0, target->height() / 2)), text, target);
    };
    if (tipDelayMs > 0)
        QTimer::singleShot(tipDelayMs, field, tell);
    else
        tell();
}

// A paste past a line field's room: as much as the field has room for goes in, at the cursor in
// place of the selection, and the user is told how much was left out.
void InsertWhatFits(QLineEdit* line, const Paste& paste, int tipDelayMs)
{
    const QString& text = paste.text;
    qsizetype cut = std::min(text.size(), paste.room);
    if (cut > 0 && cut < text.size() && text.at(cut - 1).isHighSurrogate())
        --cut;
    // Told as the field took it.
    const qsizetype before = line->text().size() - line->selectedText().size();
    if (cut > 0)
        line->insert(text.left(cut));
    const qsizetype taken = std::clamp<qsizetype>(line->text().size() - before, 0, cut);
    Tell(line,
        QCoreApplication::translate("TextFieldGuard", "Вставлено знаков: %1 из %2; остальные %3 не вставлены: поле "
                                                      "вмещает не больше %4 знаков.")
            .arg(taken)
            .arg(text.size())
            .arg(text.size() - taken)
            .arg(line->maxLength()),
        tipDelayMs);
}

// True when the paste is not to go into the field as it is. An over-long text is refused, and a
// text past a line field's room cut (when cutFits, else refused), each told beside the field and
// in the log.
bool Refuse(QWidget* field, const Paste& paste, bool cutFits, int tipDelayMs = 0)
{
    if (paste.verdict == Verdict::TooLong) {
        Tell(field,
            QCoreApplication::translate("TextFieldGuard", "Текст не вставлен: в нём %1 знаков, а вставить за раз "
                                                          "можно не больше %2.")
                .arg(paste.text.size())
                .arg(tvp::MaxInsertedText),
            tipDelayMs);
    } else if (paste.verdict == Verdict::PastRoom) {
        QLineEdit* line = BoundedLineField(field);
        if (cutFits) {
            InsertWhatFits(line, paste, tipDelayMs);
        } else {
            Tell(field,
                QCoreApplication::translate("TextFieldGuard", "Текст не вставлен: в нём %1 знаков, а в поле есть "
                                                              "место ещё для %2.")
                    .arg(paste.text.size())
                    .arg(paste.room),
                tipDelayMs);
        }
    }
    return paste.verdict != Verdict::Take;
}

// As the fields themselves read a paste key: Ctrl+Shift+Insert takes the X selection.
QClipboard::Mode PasteKeyMode(const QKeyEvent* key)
{
    if (QGuiApplication::clipboard()->supportsSelection() && key->key() == Qt::Key_Insert
        && key->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier))
        return QClipboard::Selection;
    return QClipboard::Clipboard;
}

class TextFieldGuard : public QObject
{
public:
    explicit TextFieldGuard(QObject* parent)
        : QObject(parent)
    { }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (!key->matches(QKeySequence::Paste))
                return RefuseTyping(watched, key);
            QWidget* field = FieldOf(watched);
            return field && Refuse(field, Judge(field, QGuiApplication::clipboard()->mimeData(PasteKeyMode(key))), true);
        }
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection())
                return false;
            QWidget* field = FieldOf(watched);
            if (!field)
                return false;
            // The field pastes the selection where it was clicked, the selection kept.
            const Paste paste = Judge(field, QGuiApplication::clipboard()->mimeData(QClipboard::Selection), true);
            if (paste.verdict == Verdict::PastRoom) {
                QLineEdit* line = BoundedLineField(field);
                line->deselect();
                line->setCursorPosition(line->cursorPositionAt(line->mapFrom(
                    qobject_cast<QWidget*>(watched), mouse->position().toPoint())));
            }
            return Refuse(field, paste, true);
        }
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            QWidget* field = FieldOf(watched);
            if (!field)
                return false;
            const bool refused = event->type() == QEvent::Drop
                ? Refuse(field, Judge(field, drop->mimeData(), true), false)
                : Judge(field, drop->mimeData(), true).verdict != Verdict::Take;
            if (refused)
                drop->ignore();
            return refused;
        }
        case QEvent::Show:
            if (auto* menu = qobject_cast<QMenu*>(watched))
                GuardContextMenu(menu);
            return false;
        default:
            return false;
        }
    }

private:
    // The context menu's paste entry reads the clipboard when chosen, which may have been emptied
    // since the menu opened: it is replaced by one that asks first.
    static void GuardContextMenu(QMenu* menu)
    {
        QWidget* field = FieldOf(menu->parentWidget());
        if (!field)
            return;
        for (QAction* own : menu->actions()) {
            if (own->property(GuardedMark).toBool() || !IsPasteEntry(own, field))
                continue;
            auto* guarded = new QAction(own->icon(), own->text(), menu);
            guarded->setObjectName(own->objectName());
            guarded->setEnabled(own->isEnabled());
            guarded->setProperty(GuardedMark, true);
            // Once the menu has gone, so that what is told beside the field stays.
            QObject::connect(guarded, &QAction::triggered, field, [field]() {
                QTimer::singleShot(0, field, [field]() {
                    if (!Refuse(field, Judge(field, QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard)),
                            true, MenuSettleMs))
                        QMetaObject::invokeMethod(field, "paste");
                });
            });
            menu->insertAction(own, guarded);
            menu->removeAction(own);
        }
    }
};

const QLatin1String GuardName("tvpTextFieldGuard");

void InstallGuard()
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || application->findChild<QObject*>(GuardName, Qt::FindDirectChildrenOnly))
        return;
    auto* guard = new TextFieldGuard(application);
    guard->setObjectName(GuardName);
    application->installEventFilter(guard);
}

} // namespace

namespace tvp {

void GuardTextFields()
{
    // Run at once when the application exists, and by every application object made later.
    static const bool s_added = (qAddPreRoutine(InstallGuard), true);
    (void)s_added;
}

} // namespace tvp
