#pragma once

#include <QDateTime>
#include <QDialog>

class QDate;
class QDateTimeEdit;

// A month calendar over a date-and-time field: a click on a day changes the field's date and
// keeps its time. The caller reads GetDateTime() after OK.
class DateTimeDialog : public QDialog
{
    Q_OBJECT

public:
    DateTimeDialog(QWidget* parent, const QDateTime& dateTime);

    QDateTime GetDateTime() const;

public slots:
    void datePicked(const QDate& date);

private:
    QDateTimeEdit* m_dateTimeEdit = nullptr;
};
