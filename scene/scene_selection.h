#pragma once

#include <QObject>

class ModuleInstance;

// The scene's one voice about its selection: what the views and docks are to show now, an
// element (isElement) or a module; null for nothing. The scene editor owns it and tells each
// change once, whoever made it.
class SceneSelection : public QObject
{
    Q_OBJECT

public:
    // Spies and queued connections carry the instance by its registered type.
    explicit SceneSelection(QObject* parent = nullptr);

signals:
    void Changed(bool isElement, ModuleInstance* instance);
};
