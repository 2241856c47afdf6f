#pragma once

// The program's texts of one language for a test that makes documents in it.

#include "program_translation.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace fixture {

inline void RemoveTranslations()
{
    QCoreApplication* application = QCoreApplication::instance();
    for (QTranslator* translator : application->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

// The program's texts of one language alone, as the program installs them: the Russian catalogue
// too, which gives the plural forms of counted words.
inline void UseProgramLanguage(tvp::Language language)
{
    RemoveTranslations();
    tvp::InstallTranslations(QCoreApplication::instance(), language);
}

// The program's texts of one language alone, as a fresh start installs them; Russian leaves
// none installed and the locale as the test found it, as the other cases of the test run.
inline void UseDocumentLanguage(tvp::Language language)
{
    static const QLocale before;
    UseProgramLanguage(language);
    if (language == tvp::Language::Russian) {
        RemoveTranslations();
        QLocale::setDefault(before);
    }
}

} // namespace fixture
