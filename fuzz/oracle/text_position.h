#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace oracle {

// The oracles walk a text by signed index, as the conversions count the
// positions they report.
inline char char_at(std::string_view s, std::int32_t i) {
  return s[static_cast<std::size_t>(i)];
}

}  // namespace oracle
