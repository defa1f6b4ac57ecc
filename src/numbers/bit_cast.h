#pragma once

namespace numbers {

// std::bit_cast, which emscripten's libc++ does not have yet (the builtin
// checks that both types are trivially copyable).
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From));
  return __builtin_bit_cast(To, from);
}

}  // namespace numbers
