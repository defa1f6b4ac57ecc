#include <gtest/gtest.h>

#include <vector>

#include "console/cp850.h"
#include "windows/cell_writer.h"
#include "windows/found_console.h"
#include "windows/lesson_screen.h"

// These tests draw into real console screen buffers, so they run where wine
// gives the program a console: in a pseudo-terminal.
namespace windows {
namespace {

HANDLE open_console(const wchar_t* name) {
  return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                     nullptr, OPEN_EXISTING, 0, nullptr);
}

class ConsoleBufferTest : public testing::Test {
 protected:
  void SetUp() override {
    input_ = open_console(L"CONIN$");
    ASSERT_NE(input_, INVALID_HANDLE_VALUE) << "no console: run in a (pseudo-)terminal";
    buffer_ =
        CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
    ASSERT_NE(buffer_, INVALID_HANDLE_VALUE);
    SMALL_RECT cell{0, 0, 0, 0};
    SetConsoleWindowInfo(buffer_, TRUE, &cell);
    ASSERT_TRUE(SetConsoleScreenBufferSize(buffer_, COORD{80, 25}));
  }
  void TearDown() override {
    if (buffer_ != INVALID_HANDLE_VALUE) CloseHandle(buffer_);
    if (input_ != INVALID_HANDLE_VALUE) CloseHandle(input_);
  }

  std::vector<CHAR_INFO> read_back() const {
    std::vector<CHAR_INFO> cells(80 * 25);
    SMALL_RECT region{0, 0, 79, 24};
    EXPECT_TRUE(ReadConsoleOutputW(buffer_, cells.data(), COORD{80, 25}, COORD{0, 0}, &region));
    return cells;
  }

  // The first cell where the buffer differs from the grid, or "".
  std::string first_difference(const console::CellGrid& grid) const {
    const std::vector<CHAR_INFO> cells = read_back();
    for (int y = 1; y <= 25; ++y) {
      for (int x = 1; x <= 80; ++x) {
        const CHAR_INFO& got = cells[static_cast<std::size_t>((y - 1) * 80 + x - 1)];
        const console::Cell want = grid.at(x, y);
        if (got.Char.UnicodeChar != static_cast<WCHAR>(console::pc_glyph(want.character)) ||
            got.Attributes != want.attribute) {
          return "cell " + std::to_string(x) + "," + std::to_string(y) + ": U+" +
                 std::to_string(got.Char.UnicodeChar) + " attribute " +
                 std::to_string(got.Attributes) + ", want byte " + std::to_string(want.character) +
                 " attribute " + std::to_string(want.attribute);
        }
      }
    }
    return "";
  }

  COORD cursor() const {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    GetConsoleScreenBufferInfo(buffer_, &info);
    return info.dwCursorPosition;
  }

  HANDLE input_ = INVALID_HANDLE_VALUE;
  HANDLE buffer_ = INVALID_HANDLE_VALUE;
};

TEST_F(ConsoleBufferTest, CellsKeepTheirGlyphsAndAttributeBytes) {
  console::CellGrid grid;
  grid.fill_run(1, 1, 80, {' ', 0x3F});
  grid.put(1, 1, {'A', 0x1F});
  grid.put(29, 8, {'T', 0xB4});    // red on light cyan: bit 7 lights the background
  grid.put(80, 25, {0x84, 0x6E});  // ä, yellow on brown, in the last cell
  grid.put(10, 5, {0x01, 0x07});   // a byte below 32 as the PC's symbol
  grid.put(11, 5, {0xB1, 0x07});   // a shade of code page 850
  grid.set_cursor(5, 3);
  CellWriter writer(buffer_);
  writer.show(grid);
  EXPECT_EQ(first_difference(grid), "");
  EXPECT_EQ(cursor().X, 4);
  EXPECT_EQ(cursor().Y, 2);

  // A later frame that changes rows in the middle and moves the cursor.
  grid.fill_run(3, 12, 75, {'*', 0x4F});
  grid.put(40, 14, {'x', 0x02});
  grid.set_cursor(80, 25);
  writer.show(grid);
  EXPECT_EQ(first_difference(grid), "");
  EXPECT_EQ(cursor().X, 79);
  EXPECT_EQ(cursor().Y, 24);
}

TEST_F(ConsoleBufferTest, AfterInvalidatingEveryRowIsWrittenAgain) {
  console::CellGrid grid;
  grid.fill_run(1, 20, 80, {'-', 0x1E});
  CellWriter writer(buffer_);
  writer.show(grid);
  // Someone else wrote into the buffer meanwhile.
  DWORD written = 0;
  FillConsoleOutputCharacterW(buffer_, L'#', 80 * 25, COORD{0, 0}, &written);
  writer.invalidate();
  writer.show(grid);
  EXPECT_EQ(first_difference(grid), "");
}

TEST_F(ConsoleBufferTest, TheConsoleIsPutBackAsFound) {
  const DWORD found_input_mode = ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT;
  ASSERT_TRUE(SetConsoleMode(input_, found_input_mode));
  ASSERT_TRUE(SetConsoleTextAttribute(buffer_, 0x1E));
  CONSOLE_SCREEN_BUFFER_INFOEX before{};
  before.cbSize = sizeof before;
  ASSERT_TRUE(GetConsoleScreenBufferInfoEx(buffer_, &before));
  {
    FoundConsole found(input_, buffer_);
    EXPECT_EQ(found.attribute(), 0x1E);
    SetConsoleMode(input_, ENABLE_PROCESSED_INPUT | ENABLE_EXTENDED_FLAGS);
    LessonScreen screen(found, LessonScreen::Drawing::kCells);
    ASSERT_TRUE(screen.usable());
    console::CellGrid grid;
    grid.fill_run(1, 1, 80, {' ', 0x5F});
    screen.update(grid);
    screen.paint();
    found.restore();
    grid.fill_run(1, 2, 80, {'!', 0x4F});
    screen.update(grid);
    screen.paint();  // after the restore: nothing more is drawn
  }
  DWORD input_mode = 0;
  ASSERT_TRUE(GetConsoleMode(input_, &input_mode));
  EXPECT_EQ(input_mode & ~DWORD{ENABLE_EXTENDED_FLAGS}, found_input_mode);
  CONSOLE_SCREEN_BUFFER_INFOEX after{};
  after.cbSize = sizeof after;
  ASSERT_TRUE(GetConsoleScreenBufferInfoEx(buffer_, &after));
  EXPECT_EQ(after.wAttributes, before.wAttributes);
  EXPECT_EQ(after.dwSize.X, before.dwSize.X);
  EXPECT_EQ(after.dwSize.Y, before.dwSize.Y);
  EXPECT_EQ(after.srWindow.Right - after.srWindow.Left,
            before.srWindow.Right - before.srWindow.Left);
  EXPECT_EQ(after.srWindow.Bottom - after.srWindow.Top,
            before.srWindow.Bottom - before.srWindow.Top);
  for (std::size_t i = 0; i < 16; ++i) {
    EXPECT_EQ(after.ColorTable[i], before.ColorTable[i]) << "colour " << i;
  }
}

}  // namespace
}  // namespace windows
