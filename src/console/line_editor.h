#pragma once

#include "console/keyboard.h"
#include "console/screen.h"
#include "console/text_file.h"

namespace console {

// Lets the pupil type and correct one line, echoed at the cursor in the
// active window; fills standard input's buffer with it and CR LF.
class LineEditor {
 public:
  LineEditor(Screen& screen, Keyboard& keyboard) : screen_(screen), keyboard_(keyboard) {}

  void edit(TEXTREC& input);

 private:
  Screen& screen_;
  Keyboard& keyboard_;
};

}  // namespace console
