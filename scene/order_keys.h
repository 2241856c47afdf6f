#pragma once

#include <QLatin1String>

// Every key of the order and customer values a project keeps in its root, as the order form and
// the project options write them. Readers and writers go through these names (OrderRecord reads
// and writes them all), so that a key is spelt once.
namespace tvp::order_keys {

// The order.
inline constexpr QLatin1String OrderNumber { "orderNumber" };
// Text, "dd.MM.yyyy hh:mm:ss" as the order form writes it.
inline constexpr QLatin1String Date { "date" };
inline constexpr QLatin1String Designer { "designer" };
inline constexpr QLatin1String Notes { "notes" };

// The customer.
inline constexpr QLatin1String Customer { "customer" };
inline constexpr QLatin1String Email { "email" };
inline constexpr QLatin1String MobilePhone { "phoneNumber" };
inline constexpr QLatin1String HomePhone { "phoneNumber1" };
inline constexpr QLatin1String WorkPhone { "phoneNumber2" };
inline constexpr QLatin1String CustomerAdditionalInfo { "customerAdditionalInfo" };

// The delivery address. The entrance is text (older files kept an Int); the floor an Int.
inline constexpr QLatin1String City { "city" };
inline constexpr QLatin1String Street { "street" };
inline constexpr QLatin1String House { "house" };
inline constexpr QLatin1String Building { "building" };
inline constexpr QLatin1String EntranceNumber { "entranceNumber" };
inline constexpr QLatin1String Apartment { "apartment" };
inline constexpr QLatin1String EntranceCipher { "entranceCipher" };
inline constexpr QLatin1String FloorNumber { "floorNumber" };
inline constexpr QLatin1String Metro { "metro" };
// The order form's route map, PNG bytes.
inline constexpr QLatin1String MapFileData { "mapFileData" };

// The order form's choices: Ints, the index of each list (0 not chosen), and its numbers.
inline constexpr QLatin1String DeliveryType { "deliveryType" };
inline constexpr QLatin1String CitySector { "citySector" };
inline constexpr QLatin1String DeliveryFromCarToEntranceType { "deliveryFromCarToEntranceType" };
inline constexpr QLatin1String SuburbKilometers { "suburbKilometers" };
inline constexpr QLatin1String RiseType { "riseType" };
// 0 not chosen, 1 no lift, 2 passenger, 3 goods, 4 between floors.
inline constexpr QLatin1String LiftType { "liftType" };
inline constexpr QLatin1String BoxNumber { "boxNumber" };
inline constexpr QLatin1String AssemblingType { "assemblingType" };
// A Float, in centimetres.
inline constexpr QLatin1String CeilingHeight { "ceilingHeight" };
// A folder: each of the dealer's services by name, with the count ordered (an Int).
inline constexpr QLatin1String Services { "services" };

} // namespace tvp::order_keys
