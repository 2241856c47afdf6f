#include "text_field_guard_widget.h"

#include "log.h"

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

enum class Verdict { Take, Nothing, TooLong };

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

// Whether the field takes what source holds. formats() first: an empty selection answers it
// without asking the X server for data. The data itself is read once: each read of a foreign
// selection is a transfer from its owner.
Verdict Judge(const QWidget* field, const QMimeData* source)
{
    if (!source || source->formats().isEmpty())
        return Verdict::Nothing;
    // What the field would insert: the HTML where it takes rich text, else the text.
    qsizetype length = 0;
    if (TakesRichText(field) && source->hasHtml())
        length = source->html().size();
    else if (source->hasText())
        length = source->text().size();
    if (length == 0)
        return Verdict::Nothing;
    return length > tvp::MaxInsertedText ? Verdict::TooLong : Verdict::Take;
}

// How long a menu's closing takes to settle: the focus it hands back would hide a tip shown sooner.
constexpr int MenuSettleMs = 150;

// True when what source holds is not to go into the field. An over-long text is told beside the
// field (after the menu it was chosen from has gone, with tipDelayMs) and in the log.
bool Refuse(QWidget* field, const QMimeData* source, int tipDelayMs = 0)
{
    const Verdict verdict = Judge(field, source);
    if (verdict == Verdict::TooLong) {
        const QString text = QCoreApplication::translate("TextFieldGuard", "Текст не вставлен: он длиннее %1 знаков.")
                                 .arg(tvp::MaxInsertedText);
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
    return verdict != Verdict::Take;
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
                return false;
            QWidget* field = FieldOf(watched);
            return field && Refuse(field, QGuiApplication::clipboard()->mimeData(PasteKeyMode(key)));
        }
        case QEvent::MouseButtonRelease: {
            if (static_cast<QMouseEvent*>(event)->button() != Qt::MiddleButton
                || !QGuiApplication::clipboard()->supportsSelection())
                return false;
            QWidget* field = FieldOf(watched);
            return field && Refuse(field, QGuiApplication::clipboard()->mimeData(QClipboard::Selection));
        }
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            QWidget* field = FieldOf(watched);
            if (!field)
                return false;
            const bool refused = event->type() == QEvent::Drop ? Refuse(field, drop->mimeData())
                                                               : Judge(field, drop->mimeData()) != Verdict::Take;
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
                    if (!Refuse(field, QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard), MenuSettleMs))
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
