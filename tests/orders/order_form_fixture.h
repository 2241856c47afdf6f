#pragma once

// Small projects for the order form: a project root with a "Dealer" copy holding constants,
// services and the shop and stock addresses, a program folder with the city lists, and the
// project's keeping of the order the form hands over.

#include "dealer_data.h"
#include "order_record.h"
#include "valdir.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QObject>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

namespace order_fixture {

inline QByteArray Png(int w, int h, Qt::GlobalColor colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A file's bytes; none when it cannot be read.
inline QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The settings in a test store of their own, emptied.
inline void IsolateSettings(const char* application)
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("Tovel"));
    QCoreApplication::setApplicationName(QLatin1String(application));
}

// A program folder made current, with the two lists and the order template when given.
inline bool MakeProgramFolder(const QTemporaryDir& dir)
{
    if (!dir.isValid() || !QDir(dir.path()).mkpath(QStringLiteral("tables")))
        return false;
    QFile cities(dir.filePath(QStringLiteral("tables/cities_ru.txt")));
    if (!cities.open(QIODevice::WriteOnly))
        return false;
    cities.write("Тверь\nМосква\n");
    cities.close();
    QFile stations(dir.filePath(QStringLiteral("tables/stations_mos.txt")));
    if (!stations.open(QIODevice::WriteOnly))
        return false;
    stations.write("Арбатская\nСокол\n");
    stations.close();
    return QDir::setCurrent(dir.path());
}

struct Constants
{
    QString delivery = QStringLiteral("300");
    QString carry = QStringLiteral("2,5");
    QString suburb = QStringLiteral("20");
    QString riseNoLift = QStringLiteral("1");
    QString riseBig = QStringLiteral("100");
    QString riseOneFloor = QStringLiteral("0.5");
    QString assembling = QStringLiteral("1000");
    QString outOfCity = QStringLiteral("10");
    QString minimum = QStringLiteral("5000");
    QString below = QStringLiteral("700");
    bool divide = false;
};

// Rates and prices with kopecks, written with either decimal mark as dealers write them.
inline Constants MixedMarks()
{
    Constants c;
    c.delivery = QStringLiteral("2450,5");
    c.suburb = QStringLiteral("17.5");
    c.carry = QStringLiteral("2,5");
    c.riseNoLift = QStringLiteral("0,7");
    c.riseBig = QStringLiteral("1200");
    c.assembling = QStringLiteral("1700.5");
    c.outOfCity = QStringLiteral("3,3");
    return c;
}

// A project root with a dealer copy; without one when dealer is false.
inline std::unique_ptr<ValDir> Project(const Constants& c = Constants(), bool dealer = true)
{
    auto root = std::make_unique<ValDir>(nullptr, QStringLiteral("root"));
    if (!dealer)
        return root;
    ValDir* d = root->NewDir(QStringLiteral("Dealer"));
    d->SetUnicodeString(QStringLiteral("dealerName"), QStringLiteral("Салон \"Дом\" & Ко"));
    d->SetUnicodeString(QStringLiteral("dealerProperties"), QStringLiteral("ИНН 1\nр/с 2"));
    d->SetUnicodeString(QStringLiteral("shopCity"), QStringLiteral("Москва"));
    d->SetInt(QStringLiteral("shopCitySector"), 2);
    d->SetUnicodeString(QStringLiteral("shopMetro"), QStringLiteral("Сокол"));
    d->SetUnicodeString(QStringLiteral("shopStreet"), QStringLiteral("ул. Магазинная"));
    d->SetUnicodeString(QStringLiteral("shopHouse"), QStringLiteral("1"));
    d->SetBinary(QStringLiteral("wayToShopImage"), Png(8, 6, Qt::green));
    d->SetUnicodeString(QStringLiteral("stockCity"), QStringLiteral("Химки"));
    d->SetInt(QStringLiteral("stockCitySector"), 3);
    d->SetUnicodeString(QStringLiteral("stockStreet"), QStringLiteral("Складская"));
    d->SetUnicodeString(QStringLiteral("stockHouse"), QStringLiteral("7"));
    d->SetBinary(QStringLiteral("wayToStockImage"), Png(5, 5, Qt::blue));
    d->SetBool(QStringLiteral("divideMinDeliveryPrice"), c.divide);
    ValDir* k = d->NewDir(QStringLiteral("constants"));
    const std::pair<DealerData::Constant, QString> values[] = {
        { DealerData::DeliveryToEntrance, c.delivery }, { DealerData::CarryFromCarOver10m, c.carry },
        { DealerData::SuburbDeliveryPerKm, c.suburb }, { DealerData::RiseWithoutLiftPerFloor, c.riseNoLift },
        { DealerData::RiseBigElementPerFloor, c.riseBig }, { DealerData::RiseOneFloor, c.riseOneFloor },
        { DealerData::Assembling, c.assembling }, { DealerData::OutOfCityAssembling, c.outOfCity },
        { DealerData::MinOrderForFreeDelivery, c.minimum }, { DealerData::DeliveryBelowMinOrder, c.below },
    };
    for (const auto& v : values)
        k->SetUnicodeString(DealerData::ConstantKey(v.first), v.second);
    ValDir* s = d->NewDir(QStringLiteral("services"));
    s->SetUnicodeString(QStringLiteral("Навеска полок"), QStringLiteral("150"));
    s->SetUnicodeString(QStringLiteral("Подключение света"), QStringLiteral("1200,5"));
    return root;
}

// What the program's project does with the order a form or dialog hands over (its orderEdited):
// the values of keys written into the project root. The hand-overs are counted in *count when
// given.
template <class Sender>
void KeepOrders(Sender* sender, ValDir* project, int* count = nullptr)
{
    QObject::connect(sender, &Sender::orderEdited, sender,
        [project, count](const OrderRecord& order, const QList<QLatin1String>& keys) {
            order.Write(project, keys);
            if (count)
                ++*count;
        });
}

} // namespace order_fixture
