#include "menu/numbers.h"

#include <cmath>

namespace lorv {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

constexpr double kLimit = 1e9;

}  // namespace

std::optional<double> ParseNumber(const std::string& text) {
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && IsBlank(text[i])) ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    double value = 0;
    int digits = 0;
    while (i < n && IsDigit(text[i])) {
        value = value * 10 + (text[i++] - '0');
        ++digits;
        if (value > kLimit) return std::nullopt;  // also stops runaway digit strings early
    }
    if (i < n && text[i] == '.') {
        ++i;
        double scale = 0.1;
        while (i < n && IsDigit(text[i])) {
            value += (text[i++] - '0') * scale;
            scale /= 10;
            ++digits;
        }
    }
    if (digits == 0) return std::nullopt;
    if (value > kLimit) return std::nullopt;  // a fraction can still pass it
    while (i < n && IsBlank(text[i])) ++i;
    if (i != n) return std::nullopt;
    return negative ? -value : value;
}

std::optional<int> ParseFloor(const std::string& text) {
    const auto v = ParseNumber(text);
    if (!v) return std::nullopt;
    return static_cast<int>(std::floor(*v));
}

std::optional<int> ParseRoundEven(const std::string& text) {
    const auto v = ParseNumber(text);
    if (!v) return std::nullopt;
    return static_cast<int>(std::nearbyint(*v));  // default rounding mode: half to even
}

}  // namespace lorv
