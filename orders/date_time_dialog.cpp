/*
 * Builds the picker in code, stacking a calendar, an edit field and OK/Cancel vertically. The
 * calendar's clicked signal feeds datePicked, so the edit field is the only value GetDateTime
 * reads.
 */
#include "date_time_dialog.h"

#include "tvp_utils_widget.h"

#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QVBoxLayout>

DateTimeDialog::DateTimeDialog(QWidget* parent, const QDateTime& dateTime)
    : QDialog(parent)
{
    auto* calendar = new QCalendarWidget(this);
    m_dateTimeEdit = new QDateTimeEdit(this);
    auto* buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    // Only clicks reach the field: moving the calendar's selection with the keys leaves the
    // field's date as it was.
    connect(calendar, &QCalendarWidget::clicked, this, &DateTimeDialog::datePicked);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(calendar);
    layout->addWidget(m_dateTimeEdit);
    layout->addWidget(buttonBox);
    // An invalid value leaves the calendar on today and the field at its own default.
    if (dateTime.isValid()) {
        calendar->setSelectedDate(dateTime.date());
        m_dateTimeEdit->setDateTime(dateTime);
    }
    setWindowTitle(tr("Выберите дату и время"));
    tvp::MakeRoomForTitle(this);
    // OK closes the dialog without reading anything; the caller fetches the value afterwards.
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

QDateTime DateTimeDialog::GetDateTime() const
{
    return m_dateTimeEdit->dateTime();
}

void DateTimeDialog::datePicked(const QDate& date)
{
    m_dateTimeEdit->setDate(date);
}
