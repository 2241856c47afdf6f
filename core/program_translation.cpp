#include "program_translation.h"

#include "settings_keys.h"

#include <QCoreApplication>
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
