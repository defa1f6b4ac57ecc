#include "terminal/child_process.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>

namespace terminal {
namespace {

// A library that crashes on what it reads takes only the child with it.
TEST(ChildProcessTest, HandsBackTheOutputOrNothingWhenTheChildDied) {
  EXPECT_EQ(output_of_child([] { return std::string("xterm"); }), "xterm");
  EXPECT_EQ(output_of_child([] { return std::string(1 << 20, 'x'); }), std::string(1 << 20, 'x'))
      << "more than a pipe holds";
  EXPECT_EQ(output_of_child([] { return std::string(); }), "");
  EXPECT_EQ(output_of_child([]() -> std::string {
              std::raise(SIGSEGV);
              return "never";
            }),
            std::nullopt);
  EXPECT_EQ(output_of_child([]() -> std::string { std::abort(); }), std::nullopt);
  EXPECT_EQ(output_of_child([]() -> std::string { std::exit(3); }), std::nullopt);
}

}  // namespace
}  // namespace terminal
