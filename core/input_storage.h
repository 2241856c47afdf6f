#pragma once

#include <QList>
#include <QObject>

class InputField;
class ValDir;

// The widget bindings of one data-entry dialog: loads every widget from the tree, saves every
// widget back, and lists the required fields still empty. Owns its fields.
class InputStorage : public QObject
{
    Q_OBJECT

public:
    explicit InputStorage(QObject* parent = nullptr);
    ~InputStorage() override;

    void AddField(InputField* field, bool required);
    // Required, shown (a widget inside a hidden frame does not count) and empty, in the order added.
    QList<InputField*> GetEmptyRequiredFields() const;
    const QList<InputField*>& GetFields() const { return m_fields; }

    // Every widget's value written into another tree of the same shape (a copy of the one the
    // fields are bound to), the bound tree left as it is.
    void SaveInto(ValDir* dir);

public Q_SLOTS:
    void Load();
    void Save();

private:
    QList<InputField*> m_fields;
};
