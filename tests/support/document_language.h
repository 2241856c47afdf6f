#pragma once

// The program's texts of one language for a test that makes documents in it.

#include "program_translation.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace fixture {

// The program's texts of one language alone, as a fresh start installs them; Russian leaves
// none installed and the locale as the test found it, as the other cases of the test run.
inline void UseDocumentLanguage(tvp::Language language)
{
    static const QLocale before;
    QCoreApplication* application = QCoreApplication::instance();
    const auto removeAll = [application] {
        for (QTranslator* translator : application->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    };
    removeAll();
    tvp::InstallTranslations(application, language);
    if (language == tvp::Language::Russian) {
        removeAll();
        QLocale::setDefault(before);
    }
}

} // namespace fixture
