/*
 * Asks for a save path, adds the filter's first suffix when the chosen name has none, runs the
 * caller's save, and reports the result in a box titled like the dialog. A failed save shows its
 * error in a warning box. Only a successful save reaches TellSaved.
 */
#include "save_file_dialog.h"

#include "file_dialog.h"
#include "log.h"
#include "outside_text_widget.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMessageBox>
#include <QRegularExpression>

namespace tvp {

namespace {

// The first "*.suffix" of a file filter, without "*.".
QString FilterSuffix(const QString& filter)
{
    // For "Images (*.png)" this gives "png". A filter with no "*.word" in it gives an empty
    // string, and then no suffix is added.
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("\\*\\.(\\w+)")).match(filter);
    return match.hasMatch() ? match.captured(1) : QString();
}

} // namespace

void AskAndSave(QWidget* parent, const QString& title, const QString& proposal, const QString& filter,
    const std::function<bool(const QString& chosen, QString* error)>& save)
{
    QString chosen = AskSaveFileName(parent, title, proposal, filter);
    if (chosen.isEmpty())
        return;
    const QString suffix = FilterSuffix(filter);
    // A name like "plan" becomes "plan.png", while "plan.jpg" keeps its own suffix.
    if (QFileInfo(chosen).suffix().isEmpty() && !suffix.isEmpty())
        chosen += QLatin1Char('.') + suffix;
    QString error;
    if (!save(chosen, &error)) {
        tvp::OutsideTextBox(parent, QMessageBox::Warning, title, error);
        return;
    }
    TellSaved(parent, title, chosen);
}

void TellSaved(QWidget* parent, const QString& title, const QString& path)
{
    QMessageBox box(QMessageBox::Information, title,
        QCoreApplication::translate("SaveFile", "Сохранено в файл %1.").arg(QDir::toNativeSeparators(path)),
        QMessageBox::Ok, parent);
    tvp::FitOutsideText(&box);
    box.exec();
}

} // namespace tvp
