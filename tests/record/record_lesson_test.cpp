#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/clock.h"
#include "console/console.h"
#include "console/run.h"
#include "lesson/lesson.h"
#include "memory_record_file.h"
#include "record/csv_line.h"
#include "record/evaluation_log.h"
#include "record/record.h"
#include "record/record_file.h"
#include "support/lesson_runner.h"
#include "support/reference_lesson.h"

namespace {

// The reference lesson's two series, begun at 10:00.
void script_two_series(test_support::PacedPlatform& platform) {
  platform.set_local_time({10, 0, 0, 0});
  test_support::script_reference_lesson(platform);
}

// The lines of that lesson: 5 and 3 points of 10, 13 and 21 seconds, for a
// login name that needs quoting.
std::string expected_lines() {
  return std::string("2025-09-01;10:00:00;10:00:13;Jörg;\"j;oe\";1;2;1;1;5;13;Terminal;") +
         PROZENT_VERSION + "\r\n" +
         "2025-09-01;10:00:00;10:00:21;Jörg;\"j;oe\";2;3;1;2;3;21;Terminal;" + PROZENT_VERSION +
         "\r\n";
}

// The whole lesson with the record on, run as an edition runs it (the last
// screen painted at the end); false when it ran out of keys.
bool run_recorded(test_support::PacedPlatform& platform, record::Record& record) {
  try {
    return console::run([&]() -> console::Platform& { return platform; },
                        [&](console::Platform& on) {
                          console::Console console(on);
                          console::Clock clock(on);
                          record::EvaluationLog log(record, on, clock,
                                                    {.edition = "Terminal", .login = "j;oe"});
                          return lesson::run(console, log);
                        },
                        [] { throw; }) == 0;
  } catch (const test_support::KeysExhausted&) {
    return false;
  }
}

TEST(RecordedLessonTest, TwoSeriesWriteTwoLinesOfWhatTheEvaluationsShowAndTheScreensStayTheSame) {
  test_support::PacedPlatform recorded;
  script_two_series(recorded);
  MemoryRecordFile file;
  record::Record record(file);
  ASSERT_TRUE(run_recorded(recorded, record));

  EXPECT_EQ(file.contents, std::string(record::kFileStart) + expected_lines());
  EXPECT_TRUE(record.unwritten().empty());
  // The numbers are the screen's.
  for (const char* shown :
       {"Von den 2 Aufgaben waren 1 richtig und 1 falsch.", "5 Punkten von 10",
        "Arbeitszeit: 0 min 13 s", "Von den 3 Aufgaben waren 1 richtig und 2 falsch.",
        "3 Punkten von 10", "Arbeitszeit: 0 min 21 s"}) {
    EXPECT_NE(test_support::first_frame_showing(recorded, shown), nullptr) << shown;
  }

  test_support::PacedPlatform plain;
  script_two_series(plain);
  ASSERT_TRUE(test_support::run_lesson(plain, lesson::run).finished);
  ASSERT_EQ(recorded.frames().size(), plain.frames().size());
  for (std::size_t i = 0; i < plain.frames().size(); ++i) {
    EXPECT_EQ(recorded.frames()[i].at_ms, plain.frames()[i].at_ms) << "frame " << i;
    EXPECT_TRUE(recorded.frames()[i].grid == plain.frames()[i].grid) << "frame " << i;
  }
  EXPECT_EQ(recorded.alerts(), plain.alerts());
}

// The two series recorded into a file that fails its next appends.
class FailingRecordFileTest : public testing::Test {
 protected:
  bool run_with_failures(int failures) {
    script_two_series(platform);
    file.failures_ahead = failures;
    return run_recorded(platform, record);
  }

  test_support::PacedPlatform platform;
  MemoryRecordFile file;
  record::Record record{file};
};

TEST_F(FailingRecordFileTest, ALineThatCannotBeWrittenIsKeptAndGoesWithTheNextInItsOrder) {
  ASSERT_TRUE(run_with_failures(1));
  EXPECT_EQ(file.attempts, 2);
  EXPECT_TRUE(record.unwritten().empty());
  EXPECT_EQ(file.contents, std::string(record::kFileStart) + expected_lines());
}

TEST_F(FailingRecordFileTest, LinesNeverWrittenAreReportedInGermanWithTheLinesThemselves) {
  ASSERT_TRUE(run_with_failures(3));
  EXPECT_FALSE(record.retry());  // the third failure: the one at the end
  ASSERT_EQ(record.unwritten().size(), 2U);
  EXPECT_EQ(record.unwritten()[0] + record.unwritten()[1], expected_lines());
  EXPECT_TRUE(file.contents.empty());
  EXPECT_TRUE(record.retry());  // the file is back
  EXPECT_EQ(file.contents, std::string(record::kFileStart) + expected_lines());

  const std::vector<std::string> kept = {"2025-09-01;10:00:00;10:00:13;\"a;b\";1;2;1;1;5;13\r\n",
                                         "2025-09-01;10:00:00;10:00:17;x;2;3;2;1;7;17\r\n"};
  EXPECT_EQ(record::unwritten_report("/mnt/klasse/7b.csv", kept),
            "prozent: 2 Ergebnisse konnten nicht in das Protokoll \"/mnt/klasse/7b.csv\" "
            "geschrieben werden:\n"
            "2025-09-01;10:00:00;10:00:13;\"a;b\";1;2;1;1;5;13\n"
            "2025-09-01;10:00:00;10:00:17;x;2;3;2;1;7;17\n");
}

// A path from the command line reaches the terminal in both messages: no
// control of it may act there, C1 included (U+009B and a lone 0x9B are CSI
// to a terminal that obeys 8-bit controls).
TEST(RecordMessagesTest, NameThePathWithoutItsControls) {
  const struct {
    const char* path;
    const char* shown;
  } table[] = {
      {"/tmp/7b.csv", "/tmp/7b.csv"},
      {"/tmp/gr\xc3\xbcn.csv", "/tmp/gr\xc3\xbcn.csv"},
      {"/tmp/\x1b[2J.csv", "/tmp/?[2J.csv"},
      {"/tmp/\x7f.csv", "/tmp/?.csv"},
      {"/tmp/\xc2\x9b"
       "2J.csv",
       "/tmp/?2J.csv"},
      {"/tmp/\x9d"
       "0;x\x9c.csv",
       "/tmp/?0;x?.csv"},
  };
  for (const auto& c : table) {
    const std::string quoted = std::string("\"") + c.shown + "\"";
    EXPECT_NE(record::refusal(c.path, "kein Platz").find(quoted), std::string::npos) << c.shown;
    EXPECT_NE(record::unwritten_report(c.path, {"x\r\n"}).find(quoted), std::string::npos)
        << c.shown;
  }
}

// Lines never written go beside the record, named for it, then to the home.
TEST(AsidePathsTest, BesideTheRecordThenInTheHome) {
  const struct {
    const char* record;
    const char* home;
    std::vector<std::string> paths;
  } table[] = {
      {"/srv/7b/ergebnisse.csv",
       "/home/anna",
       {"/srv/7b/ergebnisse-nicht-geschrieben-42.csv",
        "/home/anna/prozent-nicht-geschrieben-42.csv"}},
      {"/srv/7b.d/protokoll", "", {"/srv/7b.d/protokoll-nicht-geschrieben-42.csv"}},
      {"ergebnisse.csv", "", {"ergebnisse-nicht-geschrieben-42.csv"}},
      {"/srv/.protokoll", "", {"/srv/.protokoll-nicht-geschrieben-42.csv"}},
  };
  for (const auto& c : table) {
    EXPECT_EQ(record::aside_paths(c.record, c.home, 42), c.paths) << c.record;
  }
}

}  // namespace
