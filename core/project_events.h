#pragma once

#include <QObject>

// Tells the windows that show the open project (the specification, the report dialog) that its
// tree is about to go: they hold a pointer into it and must close before it is freed. The main
// window calls tvp::AboutToReplaceProject before New, Open and closing.
class ProjectEvents : public QObject
{
    Q_OBJECT

public:
    static ProjectEvents* Instance();

signals:
    void projectAboutToBeReplaced();

private:
    ProjectEvents() = default;
};

namespace tvp {
void AboutToReplaceProject();
} // namespace tvp
