#include "program_translation.h"

#include "settings_keys.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace tvp {

namespace {

// A catalogue from the program folder (the current folder), else from the given folder; false
// when neither has it.
bool InstallCatalogue(QCoreApplication* application, const QString& name, const QString& folder)
{
    auto* translator = new QTranslator(application);
    if (translator->load(name) || translator->load(name, folder)) {
        application->installTranslator(translator);
        return true;
    }
    delete translator;
    return false;
}

} // namespace

Language ProgramLanguage()
{
    return ReadSetting(keys::Language).toInt() == int(Language::English) ? Language::English : Language::Russian;
}

void InstallQtTranslation(QCoreApplication* application, Language language)
{
    if (language == Language::English) {
        // Qt's source texts are English: no catalogue, whatever LANG says.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        return;
    }
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    // qtbase holds the texts of the widgets, the standard dialogs and printing.
    InstallCatalogue(application, QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

namespace {

Language s_installed = Language::Russian;

} // namespace

Language InstalledLanguage()
{
    return s_installed;
}

namespace {

// Set forms rather than the locale's short ones: those write the year in two digits, and
// "2/1/2026" is the 2nd of January to a reader outside the United States.
struct DocumentForm
{
    QLocale locale;
    QString date;
    QString time;
};

DocumentForm DocumentForms()
{
    if (InstalledLanguage() == Language::English)
        return { QLocale(QLocale::English, QLocale::UnitedKingdom), QStringLiteral("d MMM yyyy"), QStringLiteral("h:mm AP") };
    return { QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("dd.MM.yyyy"), QStringLiteral("HH:mm") };
}

} // namespace

QString DocumentDate(const QDate& date)
{
    const DocumentForm form = DocumentForms();
    return form.locale.toString(date, form.date);
}

QString DocumentDateTime(const QDateTime& dateTime)
{
    const DocumentForm form = DocumentForms();
    return form.locale.toString(dateTime, form.date + QLatin1Char(' ') + form.time);
}

QString StoredDateTimeFormat()
{
    return QStringLiteral("dd.MM.yyyy hh:mm:ss");
}

QString OrderDateOrNow(const QString& stored)
{
    if (stored.trimmed().isEmpty())
        return QDateTime::currentDateTime().toString(StoredDateTimeFormat());
    return stored;
}

QString OrderDateText(const QString& stored)
{
    const QString date = OrderDateOrNow(stored);
    const QDateTime dateTime = QDateTime::fromString(date.trimmed(), StoredDateTimeFormat());
    return dateTime.isValid() ? DocumentDateTime(dateTime) : date;
}

void InstallProgramTranslation(QCoreApplication* application, Language language)
{
    s_installed = language;
    const QString name
        = language == Language::English ? QStringLiteral("tovel_design_en") : QStringLiteral("tovel_design_ru");
    InstallCatalogue(application, name, QStringLiteral(":/i18n"));
}

void InstallTranslations(QCoreApplication* application, Language language)
{
    InstallQtTranslation(application, language);
    InstallProgramTranslation(application, language);
}

} // namespace tvp
