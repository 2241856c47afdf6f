/*
 * Loads the product base at start-up, showing each stage in the start-up progress window, and
 * opens the options dialog and the help. InitBase loops on LoadBase, reading the base name from
 * the settings on each pass and offering the options dialog after each failure. The user can keep
 * choosing another base until one loads or the dialog is cancelled. LoadBase reads the file and
 * sets the progress range, then loads textures, materials, modules and colour configurations. It
 * stops before modules when materials are missing, and before colour configurations when modules
 * are missing. Only after a base loads does InitBase arrange the docks, read the dealer data, open
 * the default room and read the settings.
 */
#include "mainwindow.h"

#include "project_guard.h"

#include "base.h"
#include "ddval_file.h"
#include "dealer_data.h"
#include "dealer_info.h"
#include "dialogs/plain_box.h"
#include "docks/explore_base_window.h"
#include "gl_view.h"
#include "help_widget.h"
#include "initialization_progress_dialog.h"
#include "log.h"
#include "mat_config.h"
#include "material.h"
#include "options_dialog.h"
#include "program_globals.h"
#include "project_file.h"
#include "settings_keys.h"
#include "texture_worker.h"
#include "tvp_utils.h"
#include "valdir.h"

#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>
#include <QStatusBar>

#include <memory>

namespace {

// The start-up window's label, when it is up.
void SetProgressLabel(const QString& title, const QString& text)
{
    // qobject_cast gives null when the global is null or is another kind of widget, and then the
    // label is skipped.
    if (auto* dialog = qobject_cast<InitializationProgressDialog*>(g_initProgressDialog))
        dialog->SetLabel(title, text);
}

// processEvents lets the start-up window repaint with the new label while the load keeps the event
// loop busy.
void Stage(const QString& text)
{
    SetProgressLabel(MainWindow::tr("Loading base"), text);
    QCoreApplication::processEvents();
}

// Counts only the immediate subfolders, not deeper ones. A folder with no children gives 0.
int ChildDirCount(const ValDir* dir)
{
    int count = 0;
    for (const ValDir* child = dir->GetFirstChildDir(); child; child = child->GetNextSiblingDir())
        ++count;
    return count;
}

} // namespace

// Returns false, and sets *reason when reason is non-null, if the file cannot be loaded or lacks a
// materials or modules folder. A base read with a fault still counts as loaded, after a warning.
// The log group opened here is closed on every path.
bool MainWindow::LoadBase(const QString& path, QString* reason)
{
    tvp::LogBeginGroup(tr("Загрузка базы \"") + tvp::EscapeHtmlWrapping(path) + QLatin1Char('"'));
    SetProgressLabel(tr("Loading base"), tr("Reading file"));
    DDValFile::Status status;
    const std::shared_ptr<Base> base = Base::Load(path, &status);
    // This early return closes the log group too. The texture worker has not begun yet, so there
    // is nothing to end.
    if (!base) {
        tvp::PlainBox(nullptr, QMessageBox::Critical, tr("Error"),
                 tr("Не удается загрузить базу %1:\n%2.").arg(QDir::toNativeSeparators(path), status.reason));
        if (reason)
            *reason = status.reason;
        tvp::LogEndGroup();
        return false;
    }
    if (status.fault != DDValFile::Fault::None) {
        // Still used: the salesperson can work on, told that prices or modules may be wrong.
        tvp::PlainBox(nullptr, QMessageBox::Warning, tr("Error"),
                 tr("База %1:\n%2.\n\nПрограмма работает с тем, что удалось прочитать, но модули, материалы или "
                    "цены могут быть искажены. Получите исправный файл базы у поставщика.")
                     .arg(QDir::toNativeSeparators(path), status.reason));
    }
    ValDir* root = base->GetValDir();
    ValDir* textures = root->FindDir(QStringLiteral("textures"));
    ValDir* materials = root->FindDir(QStringLiteral("materials"));
    ValDir* modules = root->FindDir(QStringLiteral("modules"));
    ValDir* matConfigs = root->FindDir(QStringLiteral("matconfigs"));

    // The range counts texture values plus material and colour-configuration subfolders. For
    // example, 120 textures, 30 materials and 5 configurations give a range of 155. Modules are
    // not counted.
    int range = 0;
    if (textures) {
        range += int(textures->GetValues().size());
        tvp::LogWarning(tr("range set with textires: %1").arg(range));
    }
    if (materials) {
        range += ChildDirCount(materials);
        tvp::LogWarning(tr("range set with materials: %1").arg(range));
    }
    if (matConfigs) {
        range += ChildDirCount(matConfigs);
        tvp::LogWarning(tr("range set with matconfigs: %1").arg(range));
    }
    if (g_initProgressDialog)
        g_initProgressDialog->setRange(0, range);

    Stage(tr("Textures"));
    // Begin here is paired with End further down. No return falls between them, so End runs on
    // every path from this point.
    TextureWorker* worker = m_glView ? m_glView->GetTextureWorker() : nullptr;
    if (worker)
        worker->Begin();
    if (textures)
        TextureWorker::LoadFolder(textures);
    else
        tvp::LogWarning(tr("Папка 'textures' не найдена. Текстуры не будут загружены."));

    // Once ok is false, the modules and colour-configuration stages are skipped. A missing
    // textures or matconfigs folder only logs a warning.
    bool ok = true;
    Stage(tr("Materials"));
    if (!materials) {
        tvp::LogError(tr("Папка 'materials' не найдена. Материалы не могут быть загружены. Выход."));
        if (reason)
            *reason = tr("в файле нет материалов (папки materials), он повреждён или это не база");
        ok = false;
    } else {
        Material::LoadAll(materials);
    }

    if (ok) {
        Stage(tr("Modules"));
        if (!modules) {
            tvp::LogError(tr("Папка 'modules' не найдена. Модули не могут быть загружены. Выход."));
            if (reason)
                *reason = tr("в файле нет модулей (папки modules), он повреждён или это не база");
            ok = false;
        } else {
            m_exploreBaseWindow->ShowCatalogue(modules, root);
        }
    }

    if (ok) {
        Stage(tr("Color configurations"));
        if (matConfigs)
            MatConfig::LoadAll(matConfigs);
        else
            tvp::LogWarning(tr("Папка 'matconfigs' не найдена. Цветовые конфигурации не могут быть загружены."));
        tvp::LogInfo(tr("<i>Всего файлов загружено: ") + QString::number(g_initProgressValue) + QStringLiteral("</i>"));
    }

    tvp::LogEndGroup();
    if (worker)
        worker->End();
    // The search fields are filled only when the catalogue was shown.
    if (ok)
        m_exploreBaseWindow->FillSearchFields();
    return ok;
}

// Returns false only when the options dialog is cancelled after a failed load. Otherwise the loop
// repeats until a base loads.
bool MainWindow::InitBase()
{
    for (;;) {
        // Re-read on each pass, so a base chosen in the options dialog is the one tried next.
        const QString path = GetProgramFolder() + tvp::ReadSetting(tvp::keys::CurrentBaseName).toString() +
                             QStringLiteral(".base");
        QString reason;
        if (LoadBase(path, &reason))
            break;
        tvp::PlainBox(this, QMessageBox::Information, tr("Error"),
                 tr("Ошибка загрузки базы %1:\n%2.\nВыберите другой файл базы.")
                     .arg(QDir::toNativeSeparators(path), reason));
        auto dialog = std::make_unique<OptionsDialog>(this, true);
        if (dialog->exec() != QDialog::Accepted) {
            // The caller ends the program through its shut-down: a window without a catalogue
            // would never paint. Not closed here, so its never-shown geometry is not stored.
            return false;
        }
    }
    statusBar()->showMessage(tr("Ready"));
    // The side dock areas take all four corners, so the left and right docks span the window's
    // full height.
    setCorner(Qt::TopLeftCorner, Qt::LeftDockWidgetArea);
    setCorner(Qt::BottomLeftCorner, Qt::LeftDockWidgetArea);
    setCorner(Qt::TopRightCorner, Qt::RightDockWidgetArea);
    setCorner(Qt::BottomRightCorner, Qt::RightDockWidgetArea);
    setAnimated(false);
    setDockNestingEnabled(false);
    // A fault in the dealer data does not stop the start-up. It only brings up a warning.
    DDValFile::Status dealer;
    LoadDealerInfo(&dealer);
    if (dealer.fault != DDValFile::Fault::None) {
        tvp::PlainBox(this, QMessageBox::Warning, tr("Данные дилера"),
                 tr("Данные дилера %1:\n%2.\n\nЦены считаются без коэффициентов дилера, а в проекты записываются "
                    "пустые данные дилера. Восстановите файл или заново введите данные дилера (меню «Настройки» → «Данные дилера»).")
                     .arg(QDir::toNativeSeparators(GetProgramFolder() + DealerData::FileName),
                          dealer.reason));
    }
    m_project->Load(DefaultRoomPath(), Project::LoadKind::DefaultRoom);
    ReadSettings();
    return true;
}

void MainWindow::callOptionsDialog()
{
    // The backup-copy interval is read again from the settings only when the dialog is accepted.
    auto dialog = std::make_unique<OptionsDialog>(this, false);
    if (dialog->exec() == QDialog::Accepted)
        m_guard->SetCopyInterval(ProjectGuard::IntervalOfSettings());
}

void MainWindow::callHelpContents()
{
    tvp::OpenHelp();
}
