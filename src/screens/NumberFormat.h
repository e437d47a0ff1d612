#pragma once

#include <string>

namespace brelloq {

// General decimal form with at most 7 significant digits and no trailing zeros, as C's "%.7g":
// 5 -> "5", 4.5 -> "4.5", -0.25 -> "-0.25".
std::string FormatGeneral(float value);

}  // namespace brelloq
