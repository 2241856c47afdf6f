#pragma once

class QCoreApplication;
class QDate;
class QDateTime;
class QString;

namespace tvp {

// The program's languages, as the options dialog's language box lists them.
enum class Language { Russian = 0, English = 1 };

// The language the options chose; any other stored value counts as Russian, the program's own.
Language ProgramLanguage();

// Qt's own texts in the language, from the program folder or Qt's translations folder, and the
// default locale that Qt's dialogs take dates, day names and numbers from. The system locale
// plays no part: the options decide.
void InstallQtTranslation(QCoreApplication* application, Language language);
// The program's texts, from the program folder or the executable's resources (":/i18n/"). The
// source texts are Russian and English mixed, so each language has its catalogue.
void InstallProgramTranslation(QCoreApplication* application, Language language);
// The language of the program's texts as last installed (Russian before any): the documents
// the program makes are written in it.
Language InstalledLanguage();
// A date, and a date with its time to the minute, as the documents write them: in the form of
// the installed language, the year in full and the month never mistaken for the day
// ("01.02.2026 12:30", "1 Feb 2026 12:30 PM").
QString DocumentDate(const QDate& date);
QString DocumentDateTime(const QDateTime& dateTime);
// How the project stores an order's date and time (the order form writes it so).
QString StoredDateTimeFormat();
// An order's date as the project stores it; now, in that stored form, when the project holds
// none (the order form not yet opened). Every document and export dates an order so.
QString OrderDateOrNow(const QString& stored);
// The same in the documents' form; the text itself when it is not a date.
QString OrderDateText(const QString& stored);
// Both, as the program and the tools start.
void InstallTranslations(QCoreApplication* application, Language language);

} // namespace tvp
