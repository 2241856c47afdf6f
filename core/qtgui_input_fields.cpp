/*
 * Binds one widget to one key of a ValDir tree: Load shows the stored value, Save writes the
 * widget's value back, and IsEmpty tells whether the widget shows nothing. Each subclass keeps its
 * own typed widget pointer beside the base's, which serves focus. Spin boxes and the index combo
 * box record through Shown what Load displayed, and Save skips the write when StillShown holds;
 * the text fields and the check box always write.
 */
#include "qtgui_input_fields.h"

#include "tvp_check.h"
#include "value_field_widget.h"
#include "valdir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTextEdit>

// Failed checks name the header, where the bindings are declared.
#define TVP_CHECK_WIDGET(widget) tvpCheck((widget) != nullptr, "qtgui_input_fields.h", __LINE__)

InputField::InputField(ValDir* dir, const QString& key, QWidget* widget)
    : ValDirBasedClass(dir, false)
    , m_key(key)
    , m_boundWidget(widget)
{
}

void InputField::SetFocus()
{
    // A field made without a widget does nothing here.
    if (m_boundWidget)
        m_boundWidget->setFocus(Qt::OtherFocusReason);
}

InputField::~InputField() = default;

void InputField::Shown(const QVariant& value)
{
    // Only a key the tree holds is recorded; when the tree lacks it, the default that Load showed
    // leaves m_shown an empty QVariant.
    m_shown = m_valDir && m_valDir->HasValue(m_key) ? value : QVariant();
}

// The bodies below share one shape: do nothing without a widget or a tree.
#define TVP_FIELD_GUARD()                                                                                              \
    if (!m_widget || !m_valDir)                                                                                        \
    return

InputField_LineEdit::InputField_LineEdit(ValDir* dir, const QString& key, QLineEdit* widget)
    : InputField(dir, key, widget)
    , m_widget(widget)
{
    // A null widget is reported against the header, naming this line; the field still exists, and
    // TVP_FIELD_GUARD keeps its Load and Save from touching it.
    TVP_CHECK_WIDGET(widget);
}
void InputField_LineEdit::Load()
{
    // Expands to an early return; the caller's semicolon ends it.
    TVP_FIELD_GUARD();
    tvp::ShowValue(m_widget, m_valDir->GetUnicodeString(m_key, QStringLiteral("")));
}
void InputField_LineEdit::Save()
{
    TVP_FIELD_GUARD();
    m_valDir->SetUnicodeString(m_key, tvp::ValueOf(m_widget));
}
bool InputField_LineEdit::IsEmpty() const
{
    // False without a widget, so a field with none never counts as empty.
    return m_widget && m_widget->text().isEmpty();
}

InputField_TextEdit::InputField_TextEdit(ValDir* dir, const QString& key, QTextEdit* widget)
    : InputField(dir, key, widget)
    , m_widget(widget)
{
    TVP_CHECK_WIDGET(widget);
}
void InputField_TextEdit::Load()
{
    TVP_FIELD_GUARD();
    tvp::ShowValue(m_widget, m_valDir->GetUnicodeString(m_key, QStringLiteral("")));
}
void InputField_TextEdit::Save()
{
    TVP_FIELD_GUARD();
    m_valDir->SetUnicodeString(m_key, tvp::ValueOf(m_widget));
}
bool InputField_TextEdit::IsEmpty() const
{
    return m_widget && m_widget->toPlainText().isEmpty();
}

InputField_SpinBox::InputField_SpinBox(ValDir* dir, const QString& key, QSpinBox* widget)
    : InputField(dir, key, widget)
    , m_widget(widget)
{
    TVP_CHECK_WIDGET(widget);
}
void InputField_SpinBox::Load()
{
    TVP_FIELD_GUARD();
    m_widget->setValue(m_valDir->GetInt(m_key, 0));
    // The widget's value is recorded, not the stored one: the box clamps to its range, so a stored
    // 150 in a box of 0 to 100 shows and records 100.
    Shown(m_widget->value());
}
void InputField_SpinBox::Save()
{
    TVP_FIELD_GUARD();
    // A true StillShown leaves the tree as loaded, so the key is not written.
    if (StillShown(m_widget->value()))
        return;
    m_valDir->SetInt(m_key, m_widget->value());
}

InputField_DoubleSpinBox::InputField_DoubleSpinBox(ValDir* dir, const QString& key, QDoubleSpinBox* widget)
    : InputField(dir, key, widget)
    , m_widget(widget)
{
    TVP_CHECK_WIDGET(widget);
}
void InputField_DoubleSpinBox::Load()
{
    TVP_FIELD_GUARD();
    // A stored 0.1f widens to about 0.10000000149; the box rounds it to its decimals, and that
    // rounded value is what Shown records.
    m_widget->setValue(double(m_valDir->GetFloat(m_key, 0.0f)));
    Shown(m_widget->value());
}
void InputField_DoubleSpinBox::Save()
{
    TVP_FIELD_GUARD();
    if (StillShown(m_widget->value()))
        return;
    m_valDir->SetFloat(m_key, float(m_widget->value()));
}

InputField_ComboBox_currentText::InputField_ComboBox_currentText(ValDir* dir, const QString& key, QComboBox* widget)
    : InputField(dir, key, widget)
    , m_widget(widget)
{
    TVP_CHECK_WIDGET(widget);
}

void InputField_ComboBox_currentText::Load()
{
    TVP_FIELD_GUARD();
    tvp::ShowValue(m_widget, m_valDir->GetUnicodeString(m_key, QStringLiteral("")));
}

void InputField_ComboBox_currentText::Save()
{
    TVP_FIELD_GUARD();
    m_valDir->SetUnicodeString(m_key, tvp::ValueOf(m_widget));
}
bool InputField_ComboBox_currentText::IsEmpty() const
{
    return m_widget && m_widget->currentText().isEmpty();
}

InputField_ComboBox_currentIndex::InputField_ComboBox_currentIndex(
    ValDir* dir, const QString& key, QComboBox* widget, int emptyIndex)
    : InputField(dir, key, widget)
    , m_widget(widget)
    , m_emptyIndex(emptyIndex)
{
    TVP_CHECK_WIDGET(widget);
}
void InputField_ComboBox_currentIndex::Load()
{
    TVP_FIELD_GUARD();
    // The stored int is taken as an index; what the box then reports as current is what Shown
    // records.
    m_widget->setCurrentIndex(m_valDir->GetInt(m_key, 0));
    Shown(m_widget->currentIndex());
}
void InputField_ComboBox_currentIndex::Save()
{
    TVP_FIELD_GUARD();
    if (StillShown(m_widget->currentIndex()))
        return;
    m_valDir->SetInt(m_key, m_widget->currentIndex());
}
bool InputField_ComboBox_currentIndex::IsEmpty() const
{
    // Empty means the chosen index is the one given as standing for no choice.
    return m_widget && m_widget->currentIndex() == m_emptyIndex;
}

InputField_CheckBox::InputField_CheckBox(ValDir* dir, const QString& key, QCheckBox* widget)
    : InputField(dir, key, widget)
    , m_widget(widget)
{
    TVP_CHECK_WIDGET(widget);
}
void InputField_CheckBox::Load()
{
    TVP_FIELD_GUARD();
    // Nothing is recorded here, so Save always writes the box's state.
    m_widget->setChecked(m_valDir->GetBool(m_key, false));
}
void InputField_CheckBox::Save()
{
    TVP_FIELD_GUARD();
    m_valDir->SetBool(m_key, m_widget->isChecked());
}
