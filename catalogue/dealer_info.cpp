/*
 * Keeps the dealer data loaded for the run in two globals: the tree, and its "line_prices" folder,
 * which points inside that tree. LoadDealerInfo always clears both before loading, so a failed
 * load leaves both null. SaveWithBackup writes a tree, first copying the old file aside when
 * asked, and turns any failure into a message for the user.
 */
#include "dealer_info.h"

#include "ddval_file.h"
#include "dealer_data.h"
#include "file_error_cause.h"
#include "valdir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

ValDir* g_dealerInfo = nullptr;
ValDir* g_linePrices = nullptr;

ValDir* LoadDealerFile(const QString& path, DDValFile::Status* status)
{
    DDValFile::Status read;
    ValDir* tree = DDValFile::Load(path, DealerData::FileSubtype, &read);
    DDValFile::KeepFirstFolders(tree, path, &read);
    if (status)
        *status = read;
    return tree;
}

void LoadDealerInfo(DDValFile::Status* status)
{
    LoadDealerInfo(DealerData::FileName, status);
}

void LoadDealerInfo(const QString& path, DDValFile::Status* status)
{
    ClearDealerInfo();
    // A missing or refused file has been logged by the loader; every line then takes the
    // coefficient its caller passes.
    g_dealerInfo = LoadDealerFile(path, status);
    // Set only when the load gave a tree; otherwise it stays null from ClearDealerInfo.
    if (g_dealerInfo)
        g_linePrices = g_dealerInfo->FindDir(QStringLiteral("line_prices"));
}

bool SaveWithBackup(const QString& path, const ValDir* tree, bool keepOld, QString* message)
{
    const auto shown = [](const QString& file) { return QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath()); };
    if (keepOld) {
        const QString backup = path + QStringLiteral(".bak");
        // Any old backup is removed first, because QFile::copy does not overwrite an existing
        // file.
        QFile::remove(backup);
        // Cleared so that the explained cause comes only from this copy's failure.
        errno = 0;
        if (!QFile::copy(path, backup)) {
            const QString cause = FileErrorCause::Explain(backup, FileErrorCause::Access::Write, errno);
            if (message)
                *message = DealerData::tr("Не удалось сохранить копию %1:\n%2.\nДанные дилера не записаны.")
                               .arg(shown(backup), cause);
            // Nothing is written when the backup fails, so the old file is never replaced without
            // its copy.
            return false;
        }
    }
    QString cause;
    if (!DDValFile::Save(path, DealerData::FileSubtype, tree, &cause)) {
        if (message)
            *message = DealerData::tr("Не удалось записать файл %1:\n%2.\nПрежние данные дилера не изменены.")
                           .arg(shown(path), cause);
        return false;
    }
    return true;
}

void ClearDealerInfo()
{
    // Null first: nothing may reach into the tree while it goes.
    ValDir* tree = g_dealerInfo;
    g_dealerInfo = nullptr;
    g_linePrices = nullptr;
    delete tree;
}
