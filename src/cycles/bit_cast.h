// std::bit_cast where the standard library has it; the compiler's own
// builtin where it does not yet (emscripten's libc++ 13, which the web page
// is built with, lacks it although its clang has the builtin).
#pragma once

#include <bit>
#include <type_traits>

template <class To, class From>
constexpr To bit_cast_to(const From& value) noexcept {
    static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>);
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(value);
#else
    return __builtin_bit_cast(To, value);
#endif
}
