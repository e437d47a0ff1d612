/*
 * Formats a float with snprintf; 32 characters hold the longest "%.7g" result.
 */
#include "screens/NumberFormat.h"

#include <cstdio>

namespace brelloq {

std::string FormatGeneral(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
  return text;
}

}  // namespace brelloq
