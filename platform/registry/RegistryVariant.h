#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace quillory {

/// The null kind: a value known to be missing (unlike the empty kind).
struct TNullValue {
    bool operator==(const TNullValue&) const = default;
};

/// A currency amount: a 64-bit count of ten-thousandths.
struct TCurrency {
    std::int64_t TenThousandths = 0;
    bool operator==(const TCurrency&) const = default;
};

/// A date-time: days since 30 December 1899, the fraction being the time of day.
struct TDateTime {
    double Days = 0;
    bool operator==(const TDateTime&) const = default;
};

/// A tagged value as the registry value store exchanges it. Alternatives, in
/// order: empty, null, 16-bit integer, 32-bit integer, 32-bit floating-point,
/// 64-bit floating-point, currency, date-time, Boolean, byte, text (bytes of
/// the ANSI code page) and wide text.
using TVariant = std::variant<std::monostate, TNullValue, std::int16_t, std::int32_t, float, double,
    TCurrency, TDateTime, bool, std::uint8_t, std::string, std::u16string>;

} // namespace quillory
