// The chart's arithmetic in integers against the x87, on any input: the
// first byte picks what is computed, the bytes after it are its operands.
// Line slopes and heights of any 16-bit line, band rows of any value that
// keeps its row within 32 bits, percentages of any phase and period, and
// products, sums and quotients of any finite doubles, compared at all 80
// bits. Where there is no x87 there is nothing to compare with.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "charts/extended64.h"
#include "charts/extended_steps.h"
#include "support/fuzz_check.h"

#if ZORVANTIC_HAS_X87

namespace {

// A cursor over the input bytes that the chosen check draws its operands from. It is passed by
// reference and each next() moves it forward, so the order of the calls decides which bytes become
// which operand; swapping two calls gives an existing input another meaning.
struct operands {
    const std::uint8_t* data;
    std::size_t size;

    // Missing bytes read as zero, so that every input means something.
    template <class T>
    T next() {
        // Zeroed before the copy, so a short tail fills only the first bytes: a lone 05 read as a
        // 16-bit integer gives 5 on the little-endian x87. Once size is 0 the cursor stays put.
        std::uint8_t bytes[sizeof(T)] = {};
        const std::size_t n = size < sizeof(T) ? size : sizeof(T);
        std::memcpy(bytes, data, n);
        data += n;
        size -= n;
        T value;
        std::memcpy(&value, bytes, sizeof(T));
        return value;
    }
};

// The 64-bit significand fits the x87 format whole, so the conversion loses nothing. The sign goes
// on last, which keeps a negative zero negative.
long double as_long_double(const extended64& x) {
    const long double magnitude = std::ldexp(static_cast<long double>(x.significand), x.exponent);
    return x.negative ? -magnitude : magnitude;
}

// Ten bytes are the 80-bit value; the rest of a long double is padding with unspecified contents.
// Unlike ==, this tells 0 from -0.
bool same_bits(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }

void check_line(operands& in) {
    const int dy = in.next<std::int16_t>();
    const int dx = in.next<std::int16_t>();
    const int y0 = in.next<std::int16_t>();
    if (dx == 0) return;
    // A column from 0 to dx inclusive, on dx's side of zero: dx = -3 and a raw 10 give 10 % 4 = 2,
    // then -2.
    const int k = static_cast<int>(in.next<std::uint16_t>() % (std::abs(dx) + 1)) * (dx > 0 ? 1 : -1);
    const double slope = segment_slope<x87_extended>(dy, dx);
    const double soft_slope = segment_slope<soft_extended>(dy, dx);
    FUZZ_CHECK(std::memcmp(&slope, &soft_slope, sizeof slope) == 0, "slope %d/%d: %a, not %a", dy, dx, soft_slope, slope);
    const int height = segment_height<x87_extended>(y0, k, slope);
    const int soft_height = segment_height<soft_extended>(y0, k, slope);
    FUZZ_CHECK(soft_height == height, "line from %d, %d/%d, column %d: %d, not %d", y0, dy, dx, k, soft_height, height);
}

void check_band_row(operands& in) {
    const auto value = in.next<double>();
    const auto scale = in.next<double>();
    const auto baseline = in.next<std::int16_t>();
    // A product of two finite values may still overflow to infinity, which the bound rejects too.
    // At most 1e9 plus a 16-bit baseline stays well inside 32 bits.
    if (!std::isfinite(value) || !std::isfinite(scale) || std::fabs(value * scale) > 1e9) return;
    const int row = scaled_row<x87_extended>(value, scale, baseline);
    const int soft_row = scaled_row<soft_extended>(value, scale, baseline);
    FUZZ_CHECK(soft_row == row, "%a * %a + %d: %d, not %d", value, scale, baseline, soft_row, row);
}

void check_percent(operands& in) {
    const auto phase = in.next<std::int16_t>();
    const auto period = in.next<std::int16_t>();
    if (period == 0) return;
    const int percent = phase_percent<x87_extended>(phase, period);
    const int soft_percent = phase_percent<soft_extended>(phase, period);
    FUZZ_CHECK(soft_percent == percent, "%d of %d: %d, not %d", phase, period, soft_percent, percent);
}

// Doubles widen to long double exactly, so each hardware result is rounded just once, and the
// software must round the same way.
void check_operations(operands& in) {
    const auto a = in.next<double>();
    const auto b = in.next<double>();
    if (!std::isfinite(a) || !std::isfinite(b)) return;
    const extended64 ea = extended_from_double(a);
    const extended64 eb = extended_from_double(b);
    const long double la = a;
    const long double lb = b;
    FUZZ_CHECK(same_bits(as_long_double(extended_product(ea, eb)), la * lb), "%a * %a", a, b);
    FUZZ_CHECK(same_bits(as_long_double(extended_sum(ea, eb)), la + lb), "%a + %a", a, b);
    // Subtraction is tested as a sum with the second operand negated, which covers extended_negate
    // as well.
    FUZZ_CHECK(same_bits(as_long_double(extended_sum(ea, extended_negate(eb))), la - lb), "%a - %a", a, b);
    // True for -0 as well. Everything below, the comparison included, runs only for a nonzero b.
    if (b == 0) return;
    const long double q = la / lb;
    FUZZ_CHECK(same_bits(as_long_double(extended_quotient(ea, eb)), q), "%a / %a", a, b);
    FUZZ_CHECK(extended_greater(ea, eb) == (la > lb), "%a > %a", a, b);
    // These bounds lie inside double's normal range, so narrowing meets neither overflow nor
    // subnormals; a zero quotient is left out.
    if (std::fabs(q) < 0x1p1000L && std::fabs(q) > 0x1p-1000L) {
        const double d = extended_to_double(extended_quotient(ea, eb));
        const auto expected = static_cast<double>(q);
        FUZZ_CHECK(std::memcmp(&d, &expected, sizeof d) == 0, "(double)(%a / %a)", a, b);
    }
    // From 2^31 up the cast to a 32-bit integer is undefined, so there would be no answer to
    // compare with. Both sides drop the fraction: 7 / -2 gives -3.
    if (std::fabs(q) < 0x1p31L) FUZZ_CHECK(extended_truncate(extended_quotient(ea, eb)) == static_cast<std::int32_t>(q), "(int)(%a / %a)", a, b);
    if (std::fabs(q) < 0x1p100L && std::fabs(q) > 0x1p-100L)
        FUZZ_CHECK(extended_to_float(extended_quotient(ea, eb)) == static_cast<float>(q), "(float)(%a / %a)", a, b);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Without a first byte there is no selector, and size - 1 would wrap around.
    if (size == 0) return 0;
    operands in{data + 1, size - 1};
    switch (data[0] % 4) {
        case 0: check_line(in); break;
        case 1: check_band_row(in); break;
        case 2: check_percent(in); break;
        default: check_operations(in); break;
    }
    return 0;
}

#else

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }

#endif
