#pragma once

#include <QDockWidget>
#include <QList>
#include <QListWidgetItem>
#include <QString>

#include <memory>

enum class DragKind : int;
class Module;
class ModuleConfig;
class ModuleInstance;
class QListWidget;
class SceneEditor;
class SceneManager;
class ValDir;

namespace Ui {
class ModuleContentForm;
}

// An entry of the content dock's colour lists: one colour configuration of the catalogue. A
// configuration the catalogue lacks leaves the entry without text or icon.
class MaterialItem : public QListWidgetItem
{
public:
    MaterialItem(QListWidget* list, const QString& matConfigName, int headOnly);

    QString m_matConfigName;
    // 1: the group head stands for its group but is not usable for the instance itself.
    int m_headOnly = 0;
    QString m_headConfig;
};

// The dock below the 3D view that shows what the view selected and lets the user change it: for a
// module, the elements that fit its free slots (drag sources for the view) and the entourage; for
// an element, the variants that may take its place; the colour configurations of either, the
// catalogue data, a mirror and a delete button. The view's selection signal refills it.
class ModuleContentWindow : public QDockWidget
{
    Q_OBJECT

public:
    // editor: the view's hold on the open project's scene, whose selection the dock shows and edits.
    ModuleContentWindow(const QString& title, SceneEditor& editor, QWidget* parent, Qt::WindowFlags flags = {});
    ~ModuleContentWindow() override;

    void ShowModuleInfo(Module* module);
    // The two element lists: the widgets whose drags the view takes as ours.
    QList<QWidget*> DragSourceWidgets() const;

    // What the dock shows; null when nothing.
    ModuleInstance* GetInstance() const { return m_instance; }
    bool IsElementMode() const { return m_elementMode; }

public slots:
    void elementIconSizeSlider_valueChanged(int value);
    void ModuleInstanceSelected(bool isElement, ModuleInstance* instance);
    void elementsListWidget_currentItemChanged(QListWidgetItem* current, QListWidgetItem* previous);
    void elementsListWidget_itemPressed(QListWidgetItem* item);
    void materialListWidget_currentItemChanged(QListWidgetItem* current, QListWidgetItem* previous);
    void addMaterialListWidget_currentItemChanged(QListWidgetItem* current, QListWidgetItem* previous);
    void deleteButton_clicked();
    void mirrorButton_clicked();

signals:
    // What a drag from the element lists would drop: an element's configuration, or none.
    void dragSourceChanged(DragKind kind, ModuleConfig* config);

private:
    // False (the dock emptied, with a log line) when the shown instance died behind the dock's back.
    bool InstanceAlive(const char* who);
    // Shows what the scene holds selected now.
    void ShowSceneSelection();
    void FillHeadMaterials();
    // Both colour lists from their first entry, each scrolled only as far as shows its current one.
    void ShowCurrentColours();

    SceneEditor& m_editor;
    SceneManager& m_scene;
    QWidget* m_content = nullptr;
    bool m_elementMode = false;
    bool m_filling = false;
    // A variant chosen in the list takes the element's place.
    bool m_exchanging = false;
    // The variant a mouse press has just put in place: the list tells the same press twice, as a
    // change of its current item and as a press. Forgotten once the event is over.
    const QListWidgetItem* m_exchangedByPress = nullptr;
    ModuleInstance* m_instance = nullptr;
    std::unique_ptr<ValDir> m_savedConfig;
    // Set while the colour lists are filled for a new selection: what they apply then is no edit.
    bool m_fillingColours = false;
    std::unique_ptr<Ui::ModuleContentForm> ui;
};
