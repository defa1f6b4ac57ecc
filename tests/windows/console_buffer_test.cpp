#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "console/colours.h"
#include "console/cp850.h"
#include "windows/cell_writer.h"
#include "windows/found_console.h"
#include "windows/lesson_screen.h"
#include "windows/windows_platform.h"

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

  std::vector<CHAR_INFO> read_back(HANDLE buffer) const {
    std::vector<CHAR_INFO> cells(80 * 25);
    SMALL_RECT region{0, 0, 79, 24};
    EXPECT_TRUE(ReadConsoleOutputW(buffer, cells.data(), COORD{80, 25}, COORD{0, 0}, &region));
    return cells;
  }

  // The first cell where the buffer differs from the grid, or "".
  std::string first_difference(const console::CellGrid& grid) const {
    return first_difference(grid, buffer_);
  }
  std::string first_difference(const console::CellGrid& grid, HANDLE buffer) const {
    const std::vector<CHAR_INFO> cells = read_back(buffer);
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

  static std::wstring title() {
    std::wstring text(1024, L'\0');
    text.resize(GetConsoleTitleW(text.data(), static_cast<DWORD>(text.size())));
    return text;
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
    screen.show(grid);
    found.restore();
    grid.fill_run(1, 2, 80, {'!', 0x4F});
    screen.show(grid);  // after the restore: nothing more is drawn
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
}

std::array<COLORREF, 16> colour_table(HANDLE buffer) {
  CONSOLE_SCREEN_BUFFER_INFOEX info{};
  info.cbSize = sizeof info;
  GetConsoleScreenBufferInfoEx(buffer, &info);
  std::array<COLORREF, 16> table{};
  std::copy(std::begin(info.ColorTable), std::end(info.ColorTable), table.begin());
  return table;
}

bool set_colour_table(HANDLE buffer, const std::array<COLORREF, 16>& table) {
  CONSOLE_SCREEN_BUFFER_INFOEX info{};
  info.cbSize = sizeof info;
  if (GetConsoleScreenBufferInfoEx(buffer, &info) == FALSE) return false;
  std::copy(table.begin(), table.end(), std::begin(info.ColorTable));
  return SetConsoleScreenBufferInfoEx(buffer, &info) != FALSE;
}

// The cell path sets the PC palette as the console's colour table for the
// run; the console's own comes back at the end. Checked only where the
// console really takes a colour table: wine's says yes to the change and
// keeps its old table, where a comparison would pass without a change.
TEST_F(ConsoleBufferTest, TheColourTableIsPutBackAsFound) {
  const std::array<COLORREF, 16> original = colour_table(buffer_);
  std::array<COLORREF, 16> found{};
  for (std::size_t i = 0; i < found.size(); ++i) {
    found[i] = RGB(i * 16 + 1, 255 - i * 16, 7 * i);  // like no palette in use
  }
  set_colour_table(buffer_, found);
  if (colour_table(buffer_) != found) {
    GTEST_SKIP() << "this console ignores SetConsoleScreenBufferInfoEx's colour table "
                    "(as wine's does): the colour table's restore was not checked";
  }
  std::array<COLORREF, 16> during{};
  std::array<COLORREF, 16> after{};
  {
    FoundConsole console(input_, buffer_);
    LessonScreen screen(console, LessonScreen::Drawing::kCells);
    ASSERT_TRUE(screen.usable());
    during = colour_table(screen.buffer());
    console.restore();
    after = colour_table(buffer_);
  }
  set_colour_table(buffer_, original);
  for (std::size_t i = 0; i < 16; ++i) {
    const console::Rgb pc = console::kPcPalette[i];
    EXPECT_EQ(during[i], RGB(pc.red, pc.green, pc.blue)) << "colour " << i << " during the run";
    EXPECT_EQ(after[i], found[i]) << "colour " << i << " after the run";
  }
}

// The characters of a buffer's row, from its first column.
std::wstring row_text(HANDLE buffer, SHORT row) {
  std::wstring text(80, L' ');
  DWORD read = 0;
  ReadConsoleOutputCharacterW(buffer, text.data(), 80, COORD{0, row}, &read);
  return text;
}

INPUT_RECORD resize_record() {
  INPUT_RECORD record{};
  record.EventType = WINDOW_BUFFER_SIZE_EVENT;
  return record;
}

// A letter's key pressed, as the console reports it.
INPUT_RECORD key_record(char letter, WORD scan_code) {
  INPUT_RECORD record{};
  record.EventType = KEY_EVENT;
  record.Event.KeyEvent.bKeyDown = TRUE;
  record.Event.KeyEvent.wRepeatCount = 1;
  record.Event.KeyEvent.wVirtualKeyCode = static_cast<WORD>(letter - 'a' + 'A');
  record.Event.KeyEvent.wVirtualScanCode = scan_code;
  record.Event.KeyEvent.uChar.UnicodeChar = static_cast<WCHAR>(letter);
  return record;
}

// A window made smaller than 80 x 25 on the cell path: the request for a
// larger one where the window shows it, the lesson standing still behind it
// (a key typed meanwhile waits), and the lesson's screen back afterwards.
TEST_F(ConsoleBufferTest, ASmallWindowGetsTheSizeRequestAndTheLessonWaits) {
  FoundConsole found(input_, buffer_);
  LessonScreen screen(found, LessonScreen::Drawing::kCells);
  ASSERT_TRUE(screen.usable());
  ASSERT_TRUE(FlushConsoleInputBuffer(input_));
  WindowsPlatform platform(input_, screen, 0x07);
  console::CellGrid grid;
  grid.fill_run(1, 1, 80, {'*', 0x1E});
  grid.put(3, 25, {'!', 0x4F});
  platform.update_screen(grid);
  EXPECT_FALSE(platform.poll_key());

  SMALL_RECT small{0, 0, 59, 19};
  if (SetConsoleWindowInfo(screen.buffer(), TRUE, &small) == FALSE) {
    GTEST_SKIP() << "the console keeps its window at 80 x 25: the size request was not checked";
  }
  DWORD written = 0;
  const std::array<INPUT_RECORD, 2> resize_then_key{resize_record(), key_record('a', 0x1E)};
  ASSERT_TRUE(WriteConsoleInputW(input_, resize_then_key.data(), 2, &written));
  EXPECT_FALSE(platform.poll_key()) << "a key was read behind the notice";
  EXPECT_FALSE(screen.fits());
  EXPECT_TRUE(row_text(screen.buffer(), 0).starts_with(L"Das Fenster ist zu klein f\u00FCr die"))
      << "row 1 holds the request";
  bool size_named = false;
  for (SHORT row = 0; row < 20; ++row) {
    size_named = size_named ||
                 row_text(screen.buffer(), row).find(L"(jetzt 60 x 20).") != std::wstring::npos;
    EXPECT_EQ(row_text(screen.buffer(), row).find_first_not_of(L' ', 60), std::wstring::npos)
        << "row " << row + 1 << " is wider than the window";
  }
  EXPECT_TRUE(size_named);
  // A frame drawn meanwhile stays behind the notice.
  grid.put(1, 1, {'#', 0x1E});
  platform.update_screen(grid);
  EXPECT_FALSE(platform.poll_key());
  EXPECT_TRUE(row_text(screen.buffer(), 0).starts_with(L"Das Fenster"));

  SMALL_RECT whole{0, 0, 79, 24};
  ASSERT_TRUE(SetConsoleWindowInfo(screen.buffer(), TRUE, &whole));
  const INPUT_RECORD resized = resize_record();
  ASSERT_TRUE(WriteConsoleInputW(input_, &resized, 1, &written));
  const auto key = platform.poll_key();
  ASSERT_TRUE(key);
  EXPECT_EQ(key->character, 'a');
  EXPECT_TRUE(screen.fits());
  EXPECT_EQ(first_difference(grid, screen.buffer()), "");
}

// Keys typed ahead (a key held down, a paste) are read without a frame each:
// the screen is painted once the program has to wait, and shows the latest.
TEST_F(ConsoleBufferTest, KeysAlreadyWaitingAreReadWithoutAFrame) {
  FoundConsole found(input_, buffer_);
  LessonScreen screen(found, LessonScreen::Drawing::kCells);
  ASSERT_TRUE(screen.usable());
  ASSERT_TRUE(FlushConsoleInputBuffer(input_));
  WindowsPlatform platform(input_, screen, 0x07);
  console::CellGrid grid;
  grid.fill_run(1, 1, 11, {'*', 0x1E});
  platform.update_screen(grid);
  EXPECT_FALSE(platform.poll_key());
  const console::CellGrid seen = grid;
  ASSERT_EQ(first_difference(seen, screen.buffer()), "");

  const std::array<INPUT_RECORD, 3> typed{key_record('a', 0x1E), key_record('b', 0x30),
                                          key_record('c', 0x2E)};
  DWORD written = 0;
  ASSERT_TRUE(WriteConsoleInputW(input_, typed.data(), 3, &written));
  std::string read;
  for (int column = 1; column <= 3; ++column) {
    grid.put(column, 2, {static_cast<std::uint8_t>('a' + column - 1), 0x1F});
    platform.update_screen(grid);
    platform.wait_for_key();
    const auto key = platform.poll_key();
    ASSERT_TRUE(key);
    read += static_cast<char>(key->character);
  }
  EXPECT_EQ(read, "abc");
  EXPECT_EQ(first_difference(seen, screen.buffer()), "") << "a frame while keys were waiting";
  grid.put(4, 2, {'!', 0x1F});
  platform.update_screen(grid);
  EXPECT_FALSE(platform.poll_key());
  EXPECT_EQ(first_difference(grid, screen.buffer()), "") << "the key test that finds none paints";
}

// The window says what runs in it, and afterwards what it said before.
TEST_F(ConsoleBufferTest, TheTitleIsTheLessonsWhileItRunsAndTheOldOneAfter) {
  const std::wstring found = L"C:\\Schule\\prozent.exe";
  ASSERT_TRUE(SetConsoleTitleW(found.c_str()));
  if (title() != found) {
    GTEST_SKIP() << "this console does not report the title it was given: "
                    "the title's restore was not checked";
  }
  bool shown = false;
  {
    FoundConsole console(input_, buffer_);
    console.set_title(L"Prozentrechnung");
    shown = title() == L"Prozentrechnung";
  }
  EXPECT_TRUE(shown);
  EXPECT_TRUE(title() == found);
}

}  // namespace
}  // namespace windows
