#pragma once

// Pastes into a text field every way a user can: a middle click, Shift+Insert, Ctrl+V, a drop and
// the field's context menu, with what the clipboard and the X selection hold: nothing (nobody
// owns them, as on a fresh desktop), an image or a megabyte of text. The fields of a window are
// found by class. For the tests of the program's windows, under Xvfb.

#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <memory>

namespace fixture {

enum class PasteData { Nothing, Image, Megabyte, Text };
enum class PasteWay { MiddleClick, ShiftInsert, CtrlV, Drop, ContextMenu };

inline const QList<PasteData> RefusedData { PasteData::Nothing, PasteData::Image, PasteData::Megabyte };
inline const QList<PasteWay> EveryPasteWay { PasteWay::MiddleClick, PasteWay::ShiftInsert, PasteWay::CtrlV,
    PasteWay::Drop, PasteWay::ContextMenu };

inline QString PasteDataName(PasteData data)
{
    switch (data) {
    case PasteData::Nothing:
        return QStringLiteral("empty selections");
    case PasteData::Image:
        return QStringLiteral("an image");
    case PasteData::Megabyte:
        return QStringLiteral("1 MB of text");
    case PasteData::Text:
        return QStringLiteral("a line of text");
    }
    return QString();
}

inline QString PasteWayName(PasteWay way)
{
    switch (way) {
    case PasteWay::MiddleClick:
        return QStringLiteral("middle click");
    case PasteWay::ShiftInsert:
        return QStringLiteral("Shift+Insert");
    case PasteWay::CtrlV:
        return QStringLiteral("Ctrl+V");
    case PasteWay::Drop:
        return QStringLiteral("drop");
    case PasteWay::ContextMenu:
        return QStringLiteral("context menu");
    }
    return QString();
}

// The line a text field takes when text comes in.
inline const QString PastedLine = QStringLiteral("позвонить заранее");

// A megabyte of text as a user copies it: lines of words.
inline const QString& MegabyteOfText()
{
    static const QString text = [] {
        QString t;
        const QString line = QStringLiteral("Шкаф навесной 600 мм, фасад дуб, петли с доводчиком.\n");
        while (t.size() < 1024 * 1024)
            t += line;
        return t;
    }();
    return text;
}

// New data for the clipboard or a drag; empty for Nothing.
inline QMimeData* MakePasteData(PasteData data)
{
    auto* mime = new QMimeData;
    switch (data) {
    case PasteData::Nothing:
        break;
    case PasteData::Image: {
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        mime->setImageData(image);
        break;
    }
    case PasteData::Megabyte:
        mime->setText(MegabyteOfText());
        break;
    case PasteData::Text:
        mime->setText(PastedLine);
        break;
    }
    return mime;
}

// The clipboard and the X selection made to hold data; for Nothing, nobody owns either, so that
// the X server hands out data without a single format. False when they do not come to that.
inline bool FillSelections(PasteData data)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    for (const QClipboard::Mode mode : { QClipboard::Selection, QClipboard::Clipboard }) {
        if (mode == QClipboard::Selection && !clipboard->supportsSelection())
            continue;
        if (data == PasteData::Nothing)
            clipboard->clear(mode);
        else
            clipboard->setMimeData(MakePasteData(data), mode);
        const bool ready = QTest::qWaitFor([&] {
            const QMimeData* now = clipboard->mimeData(mode);
            return data == PasteData::Nothing ? (!now || now->formats().isEmpty()) : (now && !now->formats().isEmpty());
        });
        if (!ready)
            return false;
    }
    return true;
}

// The editable text fields of a window by class: line fields (spin boxes' and combo boxes' too),
// text and plain-text fields that are not read-only.
inline QList<QWidget*> EditableTextFields(QWidget* window)
{
    QList<QWidget*> fields;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (auto* line = qobject_cast<QLineEdit*>(w)) {
            if (!line->isReadOnly())
                fields << w;
        } else if (auto* text = qobject_cast<QTextEdit*>(w)) {
            if (!text->isReadOnly())
                fields << w;
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
            if (!plain->isReadOnly())
                fields << w;
        }
    }
    return fields;
}

inline QString FieldText(const QWidget* field)
{
    if (auto* line = qobject_cast<const QLineEdit*>(field))
        return line->text();
    if (auto* text = qobject_cast<const QTextEdit*>(field))
        return text->toPlainText();
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(field))
        return plain->toPlainText();
    return QString();
}

// Where the mouse and drops reach the field: a text field's viewport.
inline QWidget* MouseTarget(QWidget* field)
{
    if (auto* area = qobject_cast<QAbstractScrollArea*>(field))
        return area->viewport();
    return field;
}

// Every tab page above the field (or any widget) made the current one, so that it can be shown.
inline void RevealField(QWidget* field)
{
    for (QWidget* page = field; page && page->parentWidget(); page = page->parentWidget()) {
        for (QWidget* up = page->parentWidget(); up; up = up->parentWidget()) {
            if (auto* tabs = qobject_cast<QTabWidget*>(up)) {
                if (tabs->indexOf(page) >= 0)
                    tabs->setCurrentWidget(page);
                break;
            }
        }
    }
}

// The field's context menu opened with a line of text in the clipboard, so that its paste entry
// is offered; the clipboard then given data, and the entry chosen with the mouse. False when the
// menu or its entry never came, or what the entry does never ran.
inline bool PasteFromContextMenu(QWidget* field, PasteData data)
{
    // Nobody can right-click a field that is not on screen: no menu will come to wait for.
    if (!MouseTarget(field)->isVisible())
        return false;
    if (!FillSelections(PasteData::Text))
        return false;
    bool chosen = false;
    bool done = false;
    QTimer poll;
    poll.setInterval(10);
    // The menu may run its own loop (a spin box's does), or pop up and return.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible())
            return;
        poll.stop();
        QAction* paste = nullptr;
        // Named so in a text field's menu; a line field's has only its text.
        for (QAction* action : menu->actions())
            if (action->objectName() == QLatin1String("edit-paste")
                || action->text().section(QLatin1Char('\t'), 0, 0)
                    == QCoreApplication::translate("QLineEdit", "&Paste"))
                paste = action;
        if (paste && paste->isEnabled() && FillSelections(data)) {
            chosen = true;
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(paste).center());
            // The entry does its work from the event loop once the menu has gone; this comes after.
            QTimer::singleShot(0, &poll, [&done] { done = true; });
        }
        if (menu->isVisible())
            menu->close();
    });
    poll.start();
    QWidget* target = MouseTarget(field);
    const QPoint at(5, 5);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &event);
    (void)QTest::qWaitFor([&] { return !poll.isActive(); }, 3000);
    poll.stop();
    return chosen && QTest::qWaitFor([&done] { return done; }, 3000);
}

inline void DropInto(QWidget* field, PasteData data)
{
    QWidget* target = MouseTarget(field);
    const std::unique_ptr<QMimeData> mime(MakePasteData(data));
    const QPoint at(5, 5);
    QDragEnterEvent enter(at, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}

// One paste into the field; false when it could not be made (the selections would not hold the
// data, or the context menu offered no paste).
inline bool PasteInto(QWidget* field, PasteWay way, PasteData data)
{
    if (way == PasteWay::ContextMenu)
        return PasteFromContextMenu(field, data);
    if (way == PasteWay::Drop) {
        DropInto(field, data);
        return true;
    }
    if (!FillSelections(data))
        return false;
    switch (way) {
    case PasteWay::MiddleClick:
        QTest::mouseClick(MouseTarget(field), Qt::MiddleButton, Qt::NoModifier, QPoint(5, 5));
        break;
    case PasteWay::ShiftInsert:
    case PasteWay::CtrlV: {
        // To the widget of its window that has the keyboard when the field is clicked into.
        field->setFocus(Qt::MouseFocusReason);
        QWidget* keys = field->window()->focusWidget();
        if (!keys || !(keys == field || field->isAncestorOf(keys) || keys->isAncestorOf(field)))
            keys = field;
        if (way == PasteWay::ShiftInsert)
            QTest::keyClick(keys, Qt::Key_Insert, Qt::ShiftModifier);
        else
            QTest::keyClick(keys, Qt::Key_V, Qt::ControlModifier);
        break;
    }
    default:
        break;
    }
    return true;
}

} // namespace fixture
