/*
 * Drives a TerminalPlatform on the slave side of a pseudo-terminal kept in raw mode. The test
 * types bytes into the master as the pupil would, then reads back what the platform wrote and
 * feeds it to an emulator to check lines and cursor. The fixture builds the platform lazily on
 * first use, so a test can first pass signal handlers or emplace one with its own options. Tests
 * cover key decoding, the Escape timeout, pauses under a clock set back, painting deferred to
 * waits, hangup, charset conversion and the too-small notice.
 */
#include "terminal/terminal_platform.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "harness/pseudo_terminal.h"
#include "harness/virtual_terminal.h"
#include "terminal/raw_mode.h"
#include "terminal/signals.h"

namespace terminal {
namespace {

using console::Cell;
using console::CellGrid;
using console::KeyEvent;
using terminal_test::PseudoTerminal;
using terminal_test::VirtualTerminal;

// The platform on the slave of a pseudo-terminal in raw mode; the test plays
// the pupil at the master and watches the master's output in an emulator.
class TerminalPlatformTest : public ::testing::Test {
 protected:
  // pty_ is declared before raw_mode_, so it exists when its slave is put in raw mode. Because
  // platform_ is declared later, it is destroyed before raw_mode_ goes.
  TerminalPlatformTest() : raw_mode_(pty_.slave(), pty_.slave()) {}

  TerminalPlatform& platform(SignalHandlers* signals = nullptr) {
    // The signals argument counts only on the call that constructs the platform. Later calls
    // return the same one and ignore it, so a test that needs handlers must pass them on its first
    // call.
    if (!platform_) platform_.emplace(pty_.slave(), pty_.slave(), TerminalOptions{}, signals);
    return *platform_;
  }

  void show_output() { vt_.feed(pty_.read(200)); }

  // Drains the queue by calling poll_key until it returns no key.
  std::vector<KeyEvent> queued_keys() {
    std::vector<KeyEvent> keys;
    while (const auto key = platform().poll_key()) keys.push_back(*key);
    return keys;
  }

  // Text from column 1 of row y in attribute 0x1F, with the cursor just past it: "Hallo" on row 3
  // puts the cursor at (6, 3), as the paint test checks.
  static CellGrid grid_with(std::string_view text, int y) {
    CellGrid grid;
    for (std::size_t i = 0; i < text.size(); ++i) {
      grid.put(static_cast<int>(i) + 1, y, Cell{static_cast<std::uint8_t>(text[i]), 0x1F});
    }
    grid.set_cursor(static_cast<int>(text.size()) + 1, y);
    return grid;
  }

  PseudoTerminal pty_{80, 25};
  RawMode raw_mode_;
  std::optional<TerminalPlatform> platform_;
  VirtualTerminal vt_{80, 25};
};

// Two letters, a three-byte escape sequence and a carriage return come out as four keys, the
// sequence as one key with scan code 72 marked enhanced.
TEST_F(TerminalPlatformTest, KeysArriveDecodedAndInOrder) {
  pty_.type("ab\x1b[A\r");
  platform().wait_for_key();
  platform().sleep_ms(5);  // the rest of the read
  const std::vector<KeyEvent> keys = queued_keys();
  ASSERT_EQ(keys.size(), 4u);
  EXPECT_EQ(keys[0].character, 'a');
  EXPECT_EQ(keys[1].character, 'b');
  EXPECT_EQ(keys[2].scan_code, 72);
  EXPECT_TRUE(keys[2].enhanced);
  EXPECT_EQ(keys[3].character, 13);
}

// Keys typed while sleep_ms runs are queued, not dropped, and keep the order typed.
TEST_F(TerminalPlatformTest, KeysTypedDuringAPauseAreKept) {
  platform();
  pty_.type("x");
  platform().sleep_ms(20);
  pty_.type("y");
  platform().sleep_ms(20);
  const std::vector<KeyEvent> keys = queued_keys();
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0].character, 'x');
  EXPECT_EQ(keys[1].character, 'y');
}

// A lone Escape could begin a sequence, so it is delivered only after kEscapeTimeoutMs with
// nothing following.
TEST_F(TerminalPlatformTest, LoneEscapeComesAfterItsTimeout) {
  platform();
  const auto start = std::chrono::steady_clock::now();
  pty_.type("\x1b");
  platform().wait_for_key();
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_GE(waited, std::chrono::milliseconds(kEscapeTimeoutMs));
  const std::vector<KeyEvent> keys = queued_keys();
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0].character, 27);
}

// A monotonic clock that the test sets back, as libfaketime can.
class SteppingClock {
 public:
  // Real monotonic nanoseconds plus an offset that only step_back changes; the offset is atomic
  // because the setter thread steps it while the platform reads now().
  std::int64_t now() const {
    const auto real = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(real).count() + offset_.load();
  }
  void step_back(std::chrono::nanoseconds by) { offset_ -= by.count(); }

 private:
  std::atomic<std::int64_t> offset_{0};
};

constexpr std::chrono::milliseconds kPause{100};
constexpr std::chrono::seconds kStep{3};

TEST_F(TerminalPlatformTest, APauseNeverOutlastsItsLengthWhenTheClockGoesBack) {
  SteppingClock clock;
  platform_.emplace(
      pty_.slave(), pty_.slave(),
      TerminalOptions{
          .terminal = {}, .charset = "UTF-8", .clock = [&clock] { return clock.now(); }},
      nullptr);
  // Set back while the pause runs, then again between two pauses.
  std::thread setter([&clock] {
    // About 33 ms into the 100 ms pause, so the step lands while it runs.
    std::this_thread::sleep_for(kPause / 3);
    clock.step_back(kStep);
  });
  auto start = std::chrono::steady_clock::now();
  platform().sleep_ms(kPause.count());
  const auto first = std::chrono::steady_clock::now() - start;
  setter.join();
  clock.step_back(kStep);
  start = std::chrono::steady_clock::now();
  platform().sleep_ms(kPause.count());
  const auto second = std::chrono::steady_clock::now() - start;
  // Not the step's seconds: a loaded machine may add its wake-up delays.
  EXPECT_LT(first, kStep / 3) << "the pause set back";
  EXPECT_LT(second, kStep / 3) << "the pause after the step";

  pty_.type("\x1b");
  // Waits up to a second for the Escape to be readable on the slave, so poll_key below surely
  // reads it.
  pollfd typed = {pty_.slave(), POLLIN, 0};
  ASSERT_EQ(poll(&typed, 1, 1000), 1);
  EXPECT_EQ(platform().poll_key(), std::nullopt);  // read: the Escape waits for more
  // Even an hour back must not hold the pending Escape past its timeout: wait_for_key still
  // returns within kStep / 3, one second.
  clock.step_back(std::chrono::hours(1));
  start = std::chrono::steady_clock::now();
  platform().wait_for_key();
  EXPECT_LT(std::chrono::steady_clock::now() - start, kStep / 3) << "the lone Escape";
}

// Updating the screen writes nothing; only a wait paints, and then only the last grid given.
TEST_F(TerminalPlatformTest, TheLatestScreenIsPaintedWhenTheProgramWaits) {
  platform().update_screen(grid_with("Erste Zeile", 1));
  platform().update_screen(grid_with("Hallo", 3));
  EXPECT_EQ(pty_.read(50), "") << "nothing before the wait";
  platform().sleep_ms(1);
  const std::string frame = pty_.read(200);
  EXPECT_EQ(frame.find("Erste"), std::string::npos)
      << "a screen replaced before the wait never shows";
  vt_.feed(frame);
  EXPECT_EQ(vt_.line(3), "Hallo");
  EXPECT_EQ(vt_.cursor_x(), 6);
  EXPECT_EQ(vt_.cursor_y(), 3);
  platform().sleep_ms(1);
  EXPECT_EQ(pty_.read(50), "") << "a painted screen is not painted again";
}

// Each kind of wait gets a fresh grid on its own row, so a wait that fails to paint leaves that
// row unlike its name.
TEST_F(TerminalPlatformTest, EveryKindOfWaitPaintsFirst) {
  struct Case {
    const char* name;
    void (*wait)(TerminalPlatform&);
  };
  const Case cases[] = {
      {"pause", [](TerminalPlatform& p) { p.sleep_ms(0); }},
      {"key test", [](TerminalPlatform& p) { EXPECT_FALSE(p.poll_key()); }},
      {"alert", [](TerminalPlatform& p) { p.alert(); }},
      {"end of the run", [](TerminalPlatform& p) { p.paint(); }},
  };
  int row = 1;
  for (const Case& c : cases) {
    platform().update_screen(grid_with(c.name, row));
    c.wait(platform());
    show_output();
    EXPECT_EQ(vt_.line(row), c.name);
    ++row;
  }
  platform().update_screen(grid_with("wait for a key", row));
  // Types a key only after 100 ms so wait_for_key really blocks; the grid must be painted before
  // it does.
  std::thread pupil([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    pty_.type("k");
  });
  platform().wait_for_key();
  pupil.join();
  show_output();
  EXPECT_EQ(vt_.line(row), "wait for a key");
}

// Keys typed ahead (a key held down, a paste) are read without a frame each:
// the screen is painted once the program has to wait, and shows the latest.
TEST_F(TerminalPlatformTest, KeysAlreadyWaitingAreReadWithoutAFrame) {
  platform().update_screen(grid_with("Erste Zeile", 1));
  platform().sleep_ms(0);
  show_output();
  pty_.type("abc");
  // All three bytes have reached the slave before the loop, so each wait_for_key finds a key ready
  // and returns without painting.
  pollfd typed = {pty_.slave(), POLLIN, 0};
  ASSERT_EQ(poll(&typed, 1, 1000), 1);
  std::string read;
  for (const char* shown : {"a", "ab", "abc"}) {
    platform().update_screen(grid_with(shown, 2));
    platform().wait_for_key();
    const auto key = platform().poll_key();
    ASSERT_TRUE(key);
    read += static_cast<char>(key->character);
  }
  EXPECT_EQ(read, "abc");
  EXPECT_EQ(pty_.read(50), "") << "no frame while keys were waiting";
  platform().update_screen(grid_with("abc!", 2));
  // A key test that finds no key counts as a wait, so it paints the last grid.
  EXPECT_EQ(platform().poll_key(), std::nullopt);
  show_output();
  EXPECT_EQ(vt_.line(2), "abc!") << "the key test that finds none paints";
}

TEST_F(TerminalPlatformTest, AlertRingsTheBellOnce) {
  platform().alert();
  EXPECT_EQ(pty_.read(200), "\a");
}

// Closing the master hangs up the slave; the wait then throws RunEnded instead of blocking.
TEST_F(TerminalPlatformTest, HangupEndsTheRun) {
  platform();
  pty_.close_master();
  EXPECT_THROW(platform().wait_for_key(), console::RunEnded);
}

TEST_F(TerminalPlatformTest, ALatin9TerminalTypesAndShowsItsOwnBytes) {
  platform_.emplace(pty_.slave(), pty_.slave(),
                    TerminalOptions{.terminal = {}, .charset = "ISO-8859-15", .clock = {}},
                    nullptr);
  pty_.type("\xE4\xDF");
  platform().wait_for_key();
  const std::vector<KeyEvent> keys = queued_keys();
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0].character, 0x84) << "ä in code page 850";
  EXPECT_EQ(keys[1].character, 0xE1) << "ß in code page 850";

  CellGrid grid;
  grid.put(1, 1, Cell{0x94, 0x07});  // ö
  grid.put(2, 1, Cell{0xC9, 0x07});  // ╔, which Latin-9 lacks
  platform().update_screen(grid);
  platform().sleep_ms(0);
  const std::string out = pty_.read(200);
  EXPECT_NE(out.find("\xF6+"), std::string::npos) << "a corner stands in for the box corner";
}

TEST_F(TerminalPlatformTest, TooSmallShowsTheNoticeUntilLargeEnough) {
  SignalHandlers handlers;
  ASSERT_TRUE(handlers.active());
  platform(&handlers).update_screen(grid_with("Erste Zeile", 1));
  platform().sleep_ms(0);
  show_output();

  // 80 x 24 is below the 80 x 25 the notice asks for; vt_ is resized alike so the emulator lays
  // out the same rows.
  pty_.resize(80, 24);
  vt_.resize(80, 24);
  raise(SIGWINCH);
  // The key test handles the pending resize event and paints the notice.
  EXPECT_EQ(platform().poll_key(), std::nullopt);
  platform().update_screen(grid_with("Zweite Zeile", 1));
  EXPECT_EQ(platform().poll_key(), std::nullopt);  // not drawn: the notice stays
  show_output();
  EXPECT_TRUE(vt_.shows("mindestens 80 x 25")) << vt_.text();
  EXPECT_FALSE(vt_.shows("Zeile")) << vt_.text();

  pty_.resize(80, 25);
  vt_.resize(80, 25);
  raise(SIGWINCH);
  EXPECT_EQ(platform().poll_key(), std::nullopt);
  show_output();
  EXPECT_FALSE(vt_.shows("mindestens")) << vt_.text();
  // The grid given while the notice showed is painted once the size suffices again.
  EXPECT_EQ(vt_.line(1), "Zweite Zeile");
}

constexpr std::chrono::milliseconds kNoticeShown{300};

// While the terminal is too small, typed keys stay unread and a pause does not count down; both
// resume once the size returns.
TEST_F(TerminalPlatformTest, TheLessonStandsStillWhileTheNoticeShows) {
  SignalHandlers handlers;
  ASSERT_TRUE(handlers.active());
  platform(&handlers).update_screen(grid_with("Erste Zeile", 1));
  pty_.resize(60, 20);
  raise(SIGWINCH);
  EXPECT_EQ(platform().poll_key(), std::nullopt);
  pty_.type("ab");
  EXPECT_EQ(platform().poll_key(), std::nullopt) << "no key is taken behind the notice";

  // Taken before the pupil's clock starts, so the pause cannot seem shorter.
  const auto start = std::chrono::steady_clock::now();
  // After 300 ms the pupil types one more key and restores the size; kill signals the process,
  // where raise from this thread would signal only this thread.
  std::thread pupil([this] {
    std::this_thread::sleep_for(kNoticeShown);
    pty_.type("c");
    pty_.resize(80, 25);
    kill(getpid(), SIGWINCH);
  });
  platform().sleep_ms(50);
  const auto slept = std::chrono::steady_clock::now() - start;
  pupil.join();
  // The 50 ms pause starts counting only after the notice goes, so at least 350 ms pass.
  EXPECT_GE(slept, kNoticeShown + std::chrono::milliseconds(50))
      << "the pause runs on only once the notice has gone";

  std::string typed;
  for (const KeyEvent& key : queued_keys()) typed += static_cast<char>(key.character);
  EXPECT_EQ(typed, "abc") << "every key typed meanwhile, in order";
}

}  // namespace
}  // namespace terminal
