#pragma once

#include "valdir_based_class.h"

#include <QString>
#include <QVariant>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QSpinBox;
class QTextEdit;
class QWidget;

// One widget of a data-entry dialog bound to one named value of the tree the dialog edits.
// Neither the widget nor the tree belongs to the field. A field without a widget does nothing.
class InputField : public ValDirBasedClass
{
public:
    InputField(ValDir* dir, const QString& key, QWidget* widget = nullptr);
    ~InputField() override;

    virtual void Load() = 0;
    virtual void Save() = 0;
    virtual bool IsEmpty() const { return false; }
    // Gives the bound widget the keyboard focus.
    virtual void SetFocus();
    virtual QWidget* GetWidget() const { return m_boundWidget; }

    QString GetKey() const { return m_key; }
    bool IsRequired() const { return m_required; }

protected:
    friend class InputStorage;
    QString m_key;
    bool m_required = false;
    // What Load showed of a value the tree held; Save leaves that value as it was while the widget
    // still shows it: a spin box rounds to its decimals and clamps to its range, a list has no
    // item for an index past its end.
    QVariant m_shown;
    void Shown(const QVariant& value);
    bool StillShown(const QVariant& value) const { return m_shown.isValid() && m_shown == value; }

private:
    QWidget* m_boundWidget;
};

class InputField_LineEdit : public InputField
{
public:
    InputField_LineEdit(ValDir* dir, const QString& key, QLineEdit* widget);
    void Load() override;
    void Save() override;
    bool IsEmpty() const override;

private:
    QLineEdit* m_widget;
};

class InputField_TextEdit : public InputField
{
public:
    InputField_TextEdit(ValDir* dir, const QString& key, QTextEdit* widget);
    void Load() override;
    void Save() override;
    bool IsEmpty() const override;

private:
    QTextEdit* m_widget;
};

class InputField_SpinBox : public InputField
{
public:
    InputField_SpinBox(ValDir* dir, const QString& key, QSpinBox* widget);
    void Load() override;
    void Save() override;

private:
    QSpinBox* m_widget;
};

// Stored as a Float: the value keeps single precision only.
class InputField_DoubleSpinBox : public InputField
{
public:
    InputField_DoubleSpinBox(ValDir* dir, const QString& key, QDoubleSpinBox* widget);
    void Load() override;
    void Save() override;

private:
    QDoubleSpinBox* m_widget;
};

class InputField_ComboBox_currentText : public InputField
{
public:
    InputField_ComboBox_currentText(ValDir* dir, const QString& key, QComboBox* widget);
    void Load() override;
    void Save() override;
    bool IsEmpty() const override;

private:
    QComboBox* m_widget;
};

class InputField_ComboBox_currentIndex : public InputField
{
public:
    InputField_ComboBox_currentIndex(ValDir* dir, const QString& key, QComboBox* widget, int emptyIndex);
    void Load() override;
    void Save() override;
    bool IsEmpty() const override;

private:
    QComboBox* m_widget;
    int m_emptyIndex;
};

class InputField_CheckBox : public InputField
{
public:
    InputField_CheckBox(ValDir* dir, const QString& key, QCheckBox* widget);
    void Load() override;
    void Save() override;

private:
    QCheckBox* m_widget;
};
