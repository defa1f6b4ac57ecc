/*
 * Keeps a text window inside a CellGrid, together with a colour attribute and a cursor, all in
 * 1-based screen coordinates. The byte-sized public calls forward to private 32-bit forms. GOTOXY
 * and WHEREX/WHEREY count from the window's top-left corner, while the grid's cursor is absolute.
 * write_block copies the grid cursor into CURRX/CURRY, sends printable runs and control bytes
 * through WRITECHAR, which wraps and scrolls inside the window, and then stores the cursor back.
 * Every cursor move goes through move_cursor, which hands the grid to the platform.
 */
#include "console/screen.h"

namespace console {

namespace {

// These four bytes are the only ones WRITECHAR treats as controls; every other byte, 0 included,
// is placed as a character.
constexpr std::uint8_t kBell = 7;
constexpr std::uint8_t kBackspace = 8;
constexpr std::uint8_t kLineFeed = 10;
constexpr std::uint8_t kCarriageReturn = 13;

bool is_control(std::uint8_t byte) {
  return byte == kBell || byte == kBackspace || byte == kLineFeed || byte == kCarriageReturn;
}

int as_int(std::uint32_t value) {
  return static_cast<int>(value);
}

}  // namespace

// grid_ is constructed before this body runs, so the window can take its size from the grid.
Screen::Screen(Platform& platform) : platform_(platform) {
  WINDMAXX = GETSCREENWIDTH();
  WINDMAXY = GETSCREENHEIGHT();
  TEXTATTR = platform_.startup_attribute();
}

std::uint32_t Screen::GETSCREENWIDTH() const {
  return static_cast<std::uint32_t>(grid_.width());
}
std::uint32_t Screen::GETSCREENHEIGHT() const {
  return static_cast<std::uint32_t>(grid_.height());
}

void Screen::WINDOW(std::uint8_t x1, std::uint8_t y1, std::uint8_t x2, std::uint8_t y2) {
  WINDOW32(x1, y1, x2, y2);
}

void Screen::WINDOW32(std::uint32_t x1, std::uint32_t y1, std::uint32_t x2, std::uint32_t y2) {
  // A corner of 0 would put the window off the screen: rejected like any other.
  if (x1 == 0 || y1 == 0) return;
  // On an 80-column screen (10,5,20,8) is accepted and (20,5,10,8) is not; a rejected call leaves
  // the window and the cursor as they were. A window one column wide, with x1 equal to x2, passes.
  if (x1 > x2 || x2 > GETSCREENWIDTH() || y1 > y2 || y2 > GETSCREENHEIGHT()) return;
  WINDMINX = x1;
  WINDMINY = y1;
  WINDMAXX = x2;
  WINDMAXY = y2;
  move_cursor(x1, y1);
}

void Screen::GOTOXY(std::uint8_t x, std::uint8_t y) {
  GOTOXY32(x, y);
}

void Screen::GOTOXY32(std::uint32_t x, std::uint32_t y) {
  // With WINDMINX 10, WINDMINY 5 and a window 11 wide, x runs from 1 to 11, and GOTOXY32(3,2)
  // lands on absolute (12,6); an out-of-range position is ignored.
  if (x == 0 || x > WINDMAXX - WINDMINX + 1 || y == 0 || y > WINDMAXY - WINDMINY + 1) return;
  move_cursor(x + WINDMINX - 1, y + WINDMINY - 1);
}

std::uint8_t Screen::WHEREX() const {
  return static_cast<std::uint8_t>(WHEREX32());
}
std::uint8_t Screen::WHEREY() const {
  return static_cast<std::uint8_t>(WHEREY32());
}

std::uint32_t Screen::WHEREX32() const {
  // This undoes GOTOXY32's shift: absolute column 12 in a window starting at 10 reads back as 3.
  return static_cast<std::uint32_t>(grid_.cursor_x()) - WINDMINX + 1;
}

std::uint32_t Screen::WHEREY32() const {
  return static_cast<std::uint32_t>(grid_.cursor_y()) - WINDMINY + 1;
}

void Screen::CLRSCR() {
  const Cell blank{' ', TEXTATTR};
  // Both edges count, so columns 10 to 20 give a width of 11.
  const int width = as_int(WINDMAXX - WINDMINX + 1);
  for (std::uint32_t y = WINDMINY; y <= WINDMAXY; ++y) {
    grid_.fill_run(as_int(WINDMINX), as_int(y), width, blank);
  }
  move_cursor(WINDMINX, WINDMINY);
}

void Screen::TEXTCOLOR(std::uint8_t colour) {
  // The low four bits and the top bit come from colour, and the 0x70 background bits from the old
  // attribute: 0x17 with colour 0x0E gives 0x1E.
  TEXTATTR = static_cast<std::uint8_t>((colour & 0x8F) | (TEXTATTR & 0x70));
}

void Screen::TEXTBACKGROUND(std::uint8_t colour) {
  // The colour moves to bits 4 to 6, and anything above 7 loses its top bit: colour 3 on 0x1E
  // gives 0x3E, and colour 9 gives background 1.
  TEXTATTR = static_cast<std::uint8_t>(((colour << 4) & 0x70) | (TEXTATTR & 0x8F));
}

void Screen::DELAY(std::uint16_t ms) {
  platform_.sleep_ms(ms);
}

// The frequency is dropped; any tone becomes the platform's alert, and NOSOUND has nothing to
// stop.
void Screen::SOUND(std::uint16_t /*hz*/) {
  platform_.alert();
}

void Screen::NOSOUND() {}

void Screen::write_block(std::span<const std::uint8_t> bytes) {
  // The whole block works on CURRX/CURRY; the grid cursor is set, and the grid handed over, only
  // once, at store_cursor.
  load_cursor();
  std::size_t run_start = 0;
  // The loop runs one step past the last byte so that the final run is written: for "AB\rC", "AB"
  // goes out at the CR, and "C" at the end.
  for (std::size_t i = 0; i <= bytes.size(); ++i) {
    const bool at_end = i == bytes.size();
    if (!at_end && !is_control(bytes[i])) continue;
    WRITESTR(bytes.subspan(run_start, i - run_start));
    if (!at_end) WRITECHAR(bytes[i]);
    run_start = i + 1;
  }
  store_cursor();
}

void Screen::load_cursor() {
  CURRX = static_cast<std::uint32_t>(grid_.cursor_x());
  CURRY = static_cast<std::uint32_t>(grid_.cursor_y());
}

void Screen::store_cursor() {
  move_cursor(CURRX, CURRY);
}

void Screen::WRITECHAR(std::uint8_t byte) {
  switch (byte) {
    case kBell:
      break;
    case kBackspace:
      // Backspace stops at the window's left edge, never goes back a row and erases nothing.
      if (CURRX > WINDMINX) --CURRX;
      break;
    case kLineFeed:
      // LF keeps the column and CR keeps the row, so CR LF is needed to reach the start of the
      // next line.
      ++CURRY;
      break;
    case kCarriageReturn:
      CURRX = WINDMINX;
      break;
    default:
      grid_.put(as_int(CURRX), as_int(CURRY), Cell{byte, TEXTATTR});
      ++CURRX;
      break;
  }
  // Wrapping happens right after a byte is placed in the last column, so the cursor never rests
  // beyond the window.
  if (CURRX > WINDMAXX) {
    CURRX = WINDMINX;
    ++CURRY;
  }
  // Each row past the bottom scrolls the window up by one line, with blanks in the current
  // attribute, leaving CURRY on the last row.
  while (CURRY > WINDMAXY) {
    REMOVELINE();
    --CURRY;
  }
}

void Screen::WRITESTR(std::span<const std::uint8_t> run) {
  for (const std::uint8_t byte : run) WRITECHAR(byte);
}

void Screen::REMOVELINE() {
  // A window one row high has no rows below its first: nothing moves, nothing is blanked.
  grid_.move_rect(as_int(WINDMINX), as_int(WINDMINY) + 1, as_int(WINDMAXX), as_int(WINDMAXY), -1,
                  Cell{' ', TEXTATTR});
}

void Screen::present() {
  platform_.update_screen(grid_);
}

void Screen::move_cursor(std::uint32_t x, std::uint32_t y) {
  // Because every move presents, WINDOW, GOTOXY, CLRSCR and each block each end with a hand-over.
  grid_.set_cursor(as_int(x), as_int(y));
  present();
}

}  // namespace console
