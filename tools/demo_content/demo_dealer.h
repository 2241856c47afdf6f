#pragma once

#include <QString>

#include <memory>

class ValDir;

namespace demo {

// The demo dealer's data, as the dealer data dialog saves "dealer.info": every value of the file,
// rounding up, the project coefficient 1.125, line coefficients for three furniture lines (one
// written with a decimal comma, one "0,0" that leaves its line to the project coefficient), the
// ten delivery and assembling constants, three services and the terms of three module
// categories. Written from its own texts, so that the readers' key table is checked against it.
std::unique_ptr<ValDir> BuildDemoDealer();

} // namespace demo
