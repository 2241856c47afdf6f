/*
 * Holds the fields of one form and runs each step over all of them in the order they were added.
 * Load and Save use each field's own bound tree, and SaveInto points every field at another tree
 * for one Save. The storage deletes its fields when it is destroyed, so an added field must not be
 * deleted elsewhere.
 */
#include "input_storage.h"

#include "qtgui_input_fields.h"
#include "tvp_check.h"

#include <QWidget>

InputStorage::InputStorage(QObject* parent)
    : QObject(parent)
{
}

InputStorage::~InputStorage()
{
    qDeleteAll(m_fields);
}

void InputStorage::AddField(InputField* field, bool required)
{
    TVP_CHECK(field);
    // A null field is not added.
    if (!field)
        return;
    field->m_required = required;
    m_fields.append(field);
}

void InputStorage::Load()
{
    for (InputField* field : std::as_const(m_fields))
        field->Load();
}

void InputStorage::Save()
{
    for (InputField* field : std::as_const(m_fields))
        field->Save();
}

void InputStorage::SaveInto(ValDir* dir)
{
    TVP_CHECK(dir);
    if (!dir)
        return;
    for (InputField* field : std::as_const(m_fields)) {
        // The bound tree is restored after each Save, so later Load and Save calls still use it.
        ValDir* bound = field->m_valDir;
        field->m_valDir = dir;
        field->Save();
        field->m_valDir = bound;
    }
}

QList<InputField*> InputStorage::GetEmptyRequiredFields() const
{
    QList<InputField*> empty;
    for (InputField* field : m_fields) {
        const QWidget* widget = field->GetWidget();
        // A field with no widget counts as shown; a field whose widget is hidden is not listed,
        // even when it is empty.
        if (field->IsRequired() && (!widget || widget->isVisible()) && field->IsEmpty())
            empty.append(field);
    }
    return empty;
}
