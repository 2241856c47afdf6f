#pragma once

#include <QString>

class QComboBox;
class QLineEdit;
class QPoint;
class QWidget;

// A field of the report: a widget laid over the text at a document position, whose text goes
// into the printed copy.
class ControlElement
{
public:
    virtual ~ControlElement();
    virtual QString GetText() = 0;
    virtual void Move(const QPoint& p) = 0;
    virtual void Show() = 0;
    virtual int GetWidth() = 0;
    virtual int GetHeight() = 0;

    int m_position = 0;
    QWidget* m_control = nullptr;
};

class ComboBoxControlElement : public ControlElement
{
public:
    explicit ComboBoxControlElement(QComboBox* box);
    ~ComboBoxControlElement() override;
    QString GetText() override;
    void Move(const QPoint& p) override;
    void Show() override;
    int GetWidth() override;
    int GetHeight() override;
};

class LineEditControlElement : public ControlElement
{
public:
    explicit LineEditControlElement(QLineEdit* edit);
    ~LineEditControlElement() override;
    QString GetText() override;
    void Move(const QPoint& p) override;
    void Show() override;
    int GetWidth() override;
    int GetHeight() override;
};
