#pragma once
// The pieces of C++20 the game uses that the browser toolchain's standard library (libc++ 13)
// lacks: the coroutine names outside std::experimental, floating-point to_chars/from_chars and
// bit_cast. Everywhere else this header only includes the standard headers.
#include <charconv>
#include <cstring>
#include <system_error>
#include <type_traits>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
#define QH_STD_COMPAT 1
#include <experimental/coroutine>
#else
#include <bit>
#include <coroutine>
#endif

namespace qh::compat {

// The shortest text that reads back as the same value, fixed or scientific, whichever is shorter
// (fixed on a tie): what std::to_chars(first, last, value) writes.
std::to_chars_result ShortestChars(char* first, char* last, double value);
std::to_chars_result ShortestChars(char* first, char* last, float value);
// std::from_chars for floating point in the C locale: no leading blanks, no "+", hexadecimal
// only with chars_format::hex; a value out of range leaves `value` as it was.
std::from_chars_result ParseChars(const char* first, const char* last, double& value,
                                  std::chars_format fmt = std::chars_format::general);
std::from_chars_result ParseChars(const char* first, const char* last, float& value,
                                  std::chars_format fmt = std::chars_format::general);

} // namespace qh::compat

#ifdef QH_STD_COMPAT
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;

inline to_chars_result to_chars(char* first, char* last, double value) {
    return qh::compat::ShortestChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, float value) {
    return qh::compat::ShortestChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format fmt = chars_format::general) {
    return qh::compat::ParseChars(first, last, value, fmt);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format fmt = chars_format::general) {
    return qh::compat::ParseChars(first, last, value, fmt);
}

template <class To, class From>
    requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
To bit_cast(const From& from) noexcept {
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}
} // namespace std
#endif
