// A whole lesson on the test platform, driven by a pupil typing random
// tokens: the lesson's invariants hold at every frame and evaluation, and a
// run that ends ends with status 0 after an evaluation, on the farewell's
// empty magenta panel.
#include <cstddef>
#include <cstdint>

#include "console/console.h"
#include "fuzz_check.h"
#include "lesson/lesson.h"
#include "pupil/fuzz_pupil.h"

namespace {

bool main_window_is_empty_magenta(const console::CellGrid& grid) {
  for (int y = 2; y <= 25; ++y) {
    for (int x = 3; x <= 77; ++x) {
      const console::Cell cell = grid.at(x, y);
      if (cell.character != ' ' || ((cell.attribute >> 4) & 7) != 5) return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pupil::FuzzPupil platform(data, size);
  platform.keep_frames(false);
  console::Console console(platform);
  platform.watch(console.screen());
  int status = -1;
  try {
    status = lesson::run(console);
  } catch (const test_support::KeysExhausted&) {
    return 0;  // the pupil stopped typing before the end
  }
  fuzz_check(status == 0, "the run ended with a status other than 0");
  fuzz_check(platform.evaluations() >= 1, "the run ended before any evaluation");
  fuzz_check(main_window_is_empty_magenta(platform.shown()), "the farewell's last screen");
  return 0;
}
