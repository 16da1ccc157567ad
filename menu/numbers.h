#pragma once
// Numeric text as the menu files hold it.
//
// Accepted: optional blanks (space or tab) around the number, an optional "+" or "-",
// decimal digits with an optional "." fraction ("7", "-2.5", ".5", "3." are numbers).
// Refused: empty text, exponents, thousands separators, a "," decimal separator,
// anything else after the digits. Values beyond +/-1e9 are refused as well, so a
// converted value always fits an int with room for arithmetic.
#include <optional>
#include <string>

namespace lorv {

std::optional<double> ParseNumber(const std::string& text);

// Rounded toward minus infinity: 2.7 -> 2, -2.5 -> -3, 0.9 -> 0.
std::optional<int> ParseFloor(const std::string& text);

// Rounded to the nearest whole number, a half going to the even neighbour:
// 0.5 -> 0, 1.5 -> 2, 30.5 -> 30, 31.5 -> 32.
std::optional<int> ParseRoundEven(const std::string& text);

}  // namespace lorv
