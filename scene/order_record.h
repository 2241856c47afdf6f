#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QPair>
#include <QString>

class OrderRecord;
class ValDir;

// One text of the order record as the windows show it and the documents print it. The table of
// them (OrderRecord::Fields) is the one list of the record's texts: the record reads and writes
// through it, the windows show and read their fields by it, the documents print by it.
struct OrderField
{
    QLatin1String key;
    // The field's name, as the windows label it (OrderRecord's translation context).
    const char* label;
    QString OrderRecord::*text;
    // Typed on one line; else in a box of several lines.
    bool oneLine;
    // The most characters its field takes, typed or pasted; 0 where only each paste is bounded
    // (tvp::MaxInsertedText), as in a box of several lines. A value from a file may be longer: the
    // field shows its beginning and keeps it whole (value_field_widget.h).
    int fieldLength;

    QString Label() const;
    // The value as the documents print it: on one line (tvp::BoundedLine) where it is typed on
    // one, else as it is, each document bounding it as it escapes it (tvp::BoundedValue). Both
    // print at most tvp::MaxValueCost characters of layout.
    QString Printed(const QString& value) const;
};

// The most characters a one-line field takes: Qt's own bound of a line field.
inline constexpr int OneLineFieldLength = 32767;

// The order and its customer as a project keeps them in its root (keys in order_keys.h): written
// by the order form and the project options, read through Read by every document and export.
// A plain value: nothing here knows the widgets that edit it.
class OrderRecord
{
    Q_DECLARE_TR_FUNCTIONS(OrderRecord)

public:
    QString orderNumber;
    QString date;
    QString designer;
    QString notes;

    QString customer;
    QString email;
    QString mobilePhone;
    QString homePhone;
    QString workPhone;
    QString customerAdditionalInfo;

    QString city;
    QString street;
    QString house;
    QString building;
    QString entranceNumber;
    QString apartment;
    QString entranceCipher;
    int floorNumber = 0;
    QString metro;
    QByteArray mapFileData;

    int deliveryType = 0;
    int citySector = 0;
    int deliveryFromCarToEntranceType = 0;
    double suburbKilometers = 0;
    int riseType = 0;
    int liftType = 0;
    int boxNumber = 0;
    int assemblingType = 0;
    double ceilingHeight = 0;
    // The dealer's services by name with the count ordered, in the stored order.
    QList<QPair<QString, int>> services;

    // Missing values are empty or 0. An entrance older files kept as an Int comes as its number
    // ("" for 0); a floor kept as text, as the number it spells (0 when it spells none).
    static OrderRecord Read(const ValDir* project);
    // Every value, each in the type the order form stores it; the project's services of other
    // names stay as they are.
    void Write(ValDir* project) const;
    // Only the values of these keys (order_keys.h): a window writes what it shows and leaves the
    // rest of the project as it is.
    void Write(ValDir* project, const QList<QLatin1String>& keys) const;
    // Every order key (order_keys.h), and those the project holds a value for.
    static QList<QLatin1String> Keys();
    static QList<QLatin1String> StoredKeys(const ValDir* project);

    // Every text of the record, in the order the windows show them; the one of key, or null.
    static const QList<OrderField>& Fields();
    static const OrderField* Field(QLatin1String key);
    // Whether the text of key is typed on one line (all but the notes and the customer's
    // additional information).
    static bool IsOneLine(QLatin1String key);
    // The record as the documents print it: each text as its field prints it (OrderField::Printed).
    OrderRecord Printed() const;
    static OrderRecord ReadPrinted(const ValDir* project) { return Read(project).Printed(); }

    // How a document shows the customer's contacts.
    enum class ContactStyle {
        Html,  // bold labels, values escaped
        Plain, // painted text: a value wraps as a whole, never between its groups of digits
    };
    // The e-mail and the mobile, home and work phones that are filled in, each with its label,
    // joined by ", ".
    QString ContactLine(ContactStyle style) const;

    bool operator==(const OrderRecord& other) const;
    bool operator!=(const OrderRecord& other) const { return !(*this == other); }
};
