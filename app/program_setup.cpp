#include "program_setup.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

static void InitAppResourcesOnce()
{
    Q_INIT_RESOURCE(app);
}

namespace tvp {

void InitAppResources()
{
    static const bool s_done = (InitAppResourcesOnce(), true);
    (void)s_done;
}

void InstallTranslations(QCoreApplication* application)
{
    InstallQtTranslation(application);
    InstallProgramTranslation(application);
}

void InstallQtTranslation(QCoreApplication* application)
{
    auto* qtTranslator = new QTranslator(application);
    const QString qtName = QStringLiteral("qt_") + QLocale::system().name();
    // The program folder first, as the program ships it; else the system's Qt translations.
    if (qtTranslator->load(qtName) || qtTranslator->load(qtName, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        application->installTranslator(qtTranslator);
    else
        delete qtTranslator;
}

void InstallProgramTranslation(QCoreApplication* application)
{
    // Whatever the language setting says, the Russian texts are the program's texts.
    auto* translator = new QTranslator(application);
    if (translator->load(QStringLiteral("tovel_design_ru")) ||
        translator->load(QStringLiteral(":/i18n/tovel_design_ru.qm")))
        application->installTranslator(translator);
}

} // namespace tvp
