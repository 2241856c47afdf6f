/*
 * Two wrappers give a combo box or a line edit the ControlElement interface. Each stores its
 * widget in m_control, deletes it in the destructor, and reads the text the way that widget keeps
 * it.
 */
#include "control_element.h"

#include <QComboBox>
#include <QLineEdit>

ControlElement::~ControlElement() = default;

ComboBoxControlElement::ComboBoxControlElement(QComboBox* box)
{
    m_control = box;
}

ComboBoxControlElement::~ComboBoxControlElement()
{
    // The element owns the widget, so nothing else may delete it first.
    delete m_control;
}

QString ComboBoxControlElement::GetText()
{
    // The constructor stored a QComboBox in m_control, which makes this cast hold.
    return static_cast<QComboBox*>(m_control)->currentText();
}

void ComboBoxControlElement::Move(const QPoint& p)
{
    m_control->move(p);
}

void ComboBoxControlElement::Show()
{
    m_control->setVisible(true);
}

int ComboBoxControlElement::GetWidth()
{
    return m_control->width();
}

int ComboBoxControlElement::GetHeight()
{
    return m_control->height();
}

LineEditControlElement::LineEditControlElement(QLineEdit* edit)
{
    m_control = edit;
}

LineEditControlElement::~LineEditControlElement()
{
    delete m_control;
}

QString LineEditControlElement::GetText()
{
    return static_cast<QLineEdit*>(m_control)->text();
}

void LineEditControlElement::Move(const QPoint& p)
{
    m_control->move(p);
}

void LineEditControlElement::Show()
{
    m_control->setVisible(true);
}

int LineEditControlElement::GetWidth()
{
    return m_control->width();
}

int LineEditControlElement::GetHeight()
{
    return m_control->height();
}
