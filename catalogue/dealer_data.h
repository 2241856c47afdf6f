#pragma once

#include <QCoreApplication>
#include <QLatin1String>
#include <QString>
#include <QStringList>

class ValDir;

// The names and value formats of the dealer's data: the file "dealer.info" and the copy of it that
// every saved project keeps as its child "Dealer". Readers and writers go through these, so that
// each key is spelt once.
class DealerData
{
    Q_DECLARE_TR_FUNCTIONS(DealerData)

public:
    // The file beside the program and its ddval subtype.
    static constexpr QLatin1String FileName { "dealer.info" };
    static constexpr QLatin1String FileSubtype { "dealer" };
    // The root folder, in the file and in a project.
    static constexpr QLatin1String Dealer { "Dealer" };

    // Values of the root.
    static constexpr QLatin1String dealerName { "dealerName" };
    static constexpr QLatin1String dealerProperties { "dealerProperties" };
    static constexpr QLatin1String dealerLogo { "dealerLogo" };
    static constexpr QLatin1String shopCity { "shopCity" };
    static constexpr QLatin1String shopCitySector { "shopCitySector" };
    static constexpr QLatin1String shopStreet { "shopStreet" };
    static constexpr QLatin1String shopHouse { "shopHouse" };
    static constexpr QLatin1String shopMetro { "shopMetro" };
    static constexpr QLatin1String shopPhone { "shopPhone" };
    static constexpr QLatin1String shopAdressNotes { "shopAdressNotes" };
    static constexpr QLatin1String wayToShopImage { "wayToShopImage" };
    static constexpr QLatin1String stockCity { "stockCity" };
    static constexpr QLatin1String stockCitySector { "stockCitySector" };
    static constexpr QLatin1String stockStreet { "stockStreet" };
    static constexpr QLatin1String stockHouse { "stockHouse" };
    static constexpr QLatin1String stockMetro { "stockMetro" };
    static constexpr QLatin1String stockPhone { "stockPhone" };
    static constexpr QLatin1String stockAdressNotes { "stockAdressNotes" };
    static constexpr QLatin1String wayToStockImage { "wayToStockImage" };
    static constexpr QLatin1String priceCoef { "priceCoef" };
    static constexpr QLatin1String priceCoef2 { "priceCoef2" };
    static constexpr QLatin1String roundType { "roundType" };
    static constexpr QLatin1String divideMinDeliveryPrice { "divideMinDeliveryPrice" };
    static constexpr QLatin1String termsTable { "termsTable" };

    // Child folders of the root.
    static constexpr QLatin1String constants { "constants" };
    static constexpr QLatin1String services { "services" };
    static constexpr QLatin1String line_prices { "line_prices" };

    // The ten delivery, lifting and assembling constants of "constants", in the order the dealer
    // data dialog lists them.
    enum Constant {
        DeliveryToEntrance,
        CarryFromCarOver10m,
        SuburbDeliveryPerKm,
        RiseWithoutLiftPerFloor,
        RiseBigElementPerFloor,
        RiseOneFloor,
        Assembling,
        MinOrderForFreeDelivery,
        DeliveryBelowMinOrder,
        OutOfCityAssembling,
        ConstantCount
    };
    // The constant's key, as the dealer data dialog writes it: the same in every language.
    static QString ConstantKey(Constant constant);
    // Its name as the windows and messages show it, translated.
    static QString ConstantName(Constant constant);
    // The unit the dialog shows beside it (not stored), translated.
    static QString ConstantUnit(Constant constant);
    // The constant's number text from a dealer tree's "constants"; "" when it is not there. The
    // first constant is also found under its longer spelling, "... в пределах города".
    static QString GetConstant(const ValDir* dealer, Constant constant);
    // Whether the constant is a percentage of the order's cost (else an amount of money).
    static bool IsPercent(Constant constant);
    // What a price of the dealer data is: an amount in roubles (a constant, a service), a
    // percentage of the order's cost (a constant), or the coefficient a furniture line's
    // catalogue prices are multiplied by.
    enum class PriceKind { Amount, Percent, Coefficient };
    static PriceKind KindOf(Constant constant);
    // The most a price of each kind may be: the coefficient as the dealer data dialog takes it.
    static constexpr double MostAmount = 1e9;
    static constexpr double MostPercent = 100;
    static constexpr double MostCoefficient = 999999;
    static double MostOf(PriceKind kind);
    // The most as the windows' hints write it, in a spelling the rule takes back: "1 000 000 000".
    static QString MostText(PriceKind kind);
    // A set of constants, one bit each.
    using ConstantSet = unsigned;
    static constexpr ConstantSet Bit(Constant constant) { return ConstantSet(1) << unsigned(constant); }
    // The bit of a set that stands for services whose price is not set, named apart.
    static constexpr ConstantSet ServicesBit = ConstantSet(1) << unsigned(ConstantCount);
    // The bit that stands for furniture lines whose coefficient is not set, named apart.
    static constexpr ConstantSet LinesBit = ConstantSet(1) << unsigned(ConstantCount + 1);
    // The one rule for every price the dealer data hold, in every window and every reader.
    // Whether text (blanks around it aside) is a price of its kind: a number from 0 to the kind's
    // most, with either decimal mark, its thousands grouped by single blanks or not ("1 000",
    // "1 000,50", the way the program writes money), or nothing at all (costs nothing, as the
    // dealer data dialog has always left an empty price), with its value. Any other text (words,
    // other groupings, NaN, infinity, a negative number, one past the most) is not: such a price
    // is not set, and nothing is priced on it.
    static bool IsPrice(PriceKind kind, const QString& text, double* value = nullptr);
    static bool IsPrice(Constant constant, const QString& text, double* value = nullptr);
    // A price as a window stores it: grouped digits without their blanks ("1 000,5" is stored as
    // "1000,5"), so that every reader of the file takes it; any other text as it is.
    static QString PlainPrice(const QString& text);
    // The constant of a dealer tree as a price (0 when it is not there); false when it is not set.
    static bool ReadConstant(const ValDir* dealer, Constant constant, double* value);
    // A service's price text from a dealer tree's "services"; "" when it is not there.
    static QString GetServicePrice(const ValDir* dealer, const QString& name);
    // A service's price as money is charged, to the kopeck: 0 when it is not there or empty, NaN
    // when its text is no price.
    static double ServicePrice(const QString& text);
    static double ServicePrice(const ValDir* dealer, const QString& name);
    // A furniture line's coefficient from "line_prices" (null: none given): the line's own, or
    // general when it has none (missing, empty or 0, as a dealer leaves a line without one, and
    // for furniture of no line); NaN when its text is no price, and nothing is priced on it.
    static double LineCoef(const ValDir* linePrices, const QString& line, double general);
    // Which coefficient leaves a line's furniture without a price, as the lists of lines not set
    // name it (NotSetNames): the line when its own is no price, "" for the general coefficient it
    // takes when that is not set (NaN). False, which left alone, when the line is priced.
    static bool CoefNotSet(const ValDir* linePrices, const QString& line, double general, QString* which);
    // The names of constants (and services, and lines' coefficients) that are not set, as a
    // notice lists them. A line named "" stands for the general coefficient (CoefNotSet).
    static QString NotSetNames(ConstantSet unset, const QStringList& services = {}, const QStringList& lines = {});
    // What the order form and every document show in place of an amount made from constants (or
    // services' prices, or lines' coefficients) that are not set, naming them:
    // "— (в данных дилера не задана «…»)".
    static QString NotSetNotice(ConstantSet unset, const QStringList& services = {}, const QStringList& lines = {});
    // Whether a percentage is shown with its sign, or the sign stands beside it (in a template).
    enum class PercentSign { Beside, Shown };
    // The constant as a reader reads it: an amount as money is shown, a percentage as a number
    // in the language of the program's texts; an empty one as 0, NotSetNotice for one not set.
    static QString ShownConstant(const ValDir* dealer, Constant constant, PercentSign sign = PercentSign::Beside);

    // "priceCoef": the coefficient as text with at most 6 significant digits.
    static QString PriceCoefText(double coef);
    // "priceCoef2" as prices use it: the 8 little-endian bytes of a double; 1.0 for a missing value
    // or one of another size. A coefficient stored that is no coefficient by the rule of every
    // price (NaN, infinite, negative, past the most) is not set: NaN, which prices nothing, and
    // the documents name it as they name a line's.
    static double ReadPriceCoef2(const ValDir* dealer);
    // How the dealer's prices are made: "priceCoef2" and "roundType" (0 nearest, 1 down, 2 up).
    struct Pricing
    {
        double coef = 1.0;
        int roundType = 0;
    };
    static Pricing ReadPricing(const ValDir* dealer);
    // Writes both "priceCoef" and "priceCoef2".
    static void WritePriceCoef(ValDir* dealer, double coef);

    // "termsTable": a mark and a footnote text for each of the ten module categories.
    static constexpr int TermsFieldCount = 20;
    // Exactly TermsFieldCount fields: missing ones are empty, fields past them are dropped.
    static QStringList SplitTermsTable(const QString& text);
    // Exactly TermsFieldCount fields joined by "|". A "|" inside a field becomes a broken bar, with
    // a warning, so that the fields after it keep their places.
    static QString JoinTermsTable(const QStringList& fields);

    // The record a project gets when there is no dealer data to copy: a root "Dealer" with empty
    // "constants" and "services", under parent (or without one).
    static ValDir* NewEmptyRecord(ValDir* parent);

    // Whether a project's copy must give way to the current dealer data when the project is
    // opened: the copy is missing, or its "priceCoef2" is more than 1e-7 from the current one (or
    // set in one and not in the other), or its "dealerName" or "roundType" differ. False without
    // current data to compare with.
    static bool CopyDiffers(const ValDir* copy, const ValDir* current);
};
