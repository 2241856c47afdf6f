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

QLocale DocumentLocale()
{
    return InstalledLanguage() == Language::English ? QLocale(QLocale::English, QLocale::UnitedStates)
                                                     : QLocale(QLocale::Russian, QLocale::Russia);
}

// The short form, but a year of two digits is read wrongly on a contract.
QString DateFormat(const QLocale& locale)
{
    QString format = locale.dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

} // namespace

QString DocumentDate(const QDate& date)
{
    const QLocale locale = DocumentLocale();
    return locale.toString(date, DateFormat(locale));
}

QString DocumentDateTime(const QDateTime& dateTime)
{
    const QLocale locale = DocumentLocale();
    return locale.toString(dateTime, DateFormat(locale) + QLatin1Char(' ') + locale.timeFormat(QLocale::ShortFormat));
}

QString StoredDateTimeFormat()
{
    return QStringLiteral("dd.MM.yyyy hh:mm:ss");
}

QString OrderDateText(const QString& stored)
{
    if (stored.trimmed().isEmpty())
        return DocumentDateTime(QDateTime::currentDateTime());
    const QDateTime dateTime = QDateTime::fromString(stored.trimmed(), StoredDateTimeFormat());
    return dateTime.isValid() ? DocumentDateTime(dateTime) : stored;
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
