#pragma once

#include <array>
#include <string_view>

#include "console/platform.h"

namespace web {

// The names the page knows the program's prompts by: passed on each prompt
// (prozent_expect_input) and in the page's tables under `table_key`.
struct InputKindName {
  console::InputKind kind;
  std::string_view name;
  std::string_view table_key;
};

inline constexpr std::array kInputKindNames = std::to_array<InputKindName>({
    {console::InputKind::kText, "text", "text"},
    {console::InputKind::kWholeNumber, "whole-number", "wholeNumber"},
    {console::InputKind::kDecimalNumber, "decimal-number", "decimalNumber"},
    {console::InputKind::kKey, "key", "key"},
});

// The name of `kind` (a NUL-terminated literal, as the bridge takes it).
constexpr std::string_view input_kind_name(console::InputKind kind) {
  for (const InputKindName& entry : kInputKindNames) {
    if (entry.kind == kind) return entry.name;
  }
  return kInputKindNames.front().name;
}

}  // namespace web
