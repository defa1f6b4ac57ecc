#pragma once

#include <string>
#include <string_view>

namespace record {

// A text the pupil typed (code page 850) as UTF-8, for what leaves the
// console: the record's file, the learning platform.
std::string utf8_of_cp850(std::string_view cp850);

}  // namespace record
