/*
 * Compares FormatGeneral's text with a table of floats; a mismatch does not stop the remaining
 * rows.
 */
#include <gtest/gtest.h>

#include "screens/NumberFormat.h"

namespace brelloq {
namespace {

TEST(NumberFormatTest, GeneralFormHasAtMostSevenDigitsAndNoTrailingZeros) {
  // 12345678 has eight digits, so it rounds to seven and takes an exponent, while 1234567 still
  // prints whole.
  const struct {
    float value;
    const char* text;
  } cases[] = {{5, "5"},
               {4.5f, "4.5"},
               {0, "0"},
               {-0.5f, "-0.5"},
               {0.1f, "0.1"},
               {1234567, "1234567"},
               {12345678, "1.234568e+07"},
               {2.5e-5f, "2.5e-05"}};
  for (const auto& c : cases) EXPECT_EQ(FormatGeneral(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace brelloq
