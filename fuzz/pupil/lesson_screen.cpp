/*
 * Reads the lesson's state off the screen text: each function turns the grid into text rows with
 * text_lines and searches them, by fixed text or by static regexes built once. evaluation_on gives
 * counts only when the j-or-n prompt and all four evaluation lines are shown.
 */
#include "pupil/lesson_screen.h"

#include <regex>
#include <string>
#include <vector>

#include "support/screen_dump.h"

namespace pupil {
namespace {

// Finds the first row matching `pattern`; `match` refers into `rows`.
bool find_row(const std::vector<std::string>& rows, const std::regex& pattern, std::smatch& match) {
  // The match holds iterators into the row, so rows must outlive it, as the local rows in
  // evaluation_on and task_on do until stoi has read the groups.
  for (const std::string& row : rows) {
    if (std::regex_search(row, match, pattern)) return true;
  }
  return false;
}

bool shows(const std::vector<std::string>& rows, const std::string& text) {
  for (const std::string& row : rows) {
    if (row.find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

std::optional<EvaluationCounts> evaluation_on(const console::CellGrid& grid) {
  // The patterns accept a minus sign, so a negative count reaches the caller instead of hiding the
  // evaluation.
  static const std::regex worked(R"(Du hast (-?\d+) Aufgaben bearbeitet\.)");
  static const std::regex split(
      R"(Von den (-?\d+) Aufgaben waren (-?\d+) richtig und (-?\d+) falsch\.)");
  static const std::regex points(R"((-?\d+) Punkten von 10 m)");
  static const std::regex time(R"(Arbeitszeit: (-?\d+) min +(-?\d+) s)");
  const std::vector<std::string> rows = test_support::text_lines(grid);
  if (!shows(rows, "Gib entweder ein  j  oder ein  n  ein !")) return std::nullopt;
  std::smatch w;
  std::smatch s;
  std::smatch p;
  std::smatch t;
  // If any one line is missing, no counts are given, even with the prompt shown.
  if (!find_row(rows, worked, w) || !find_row(rows, split, s) || !find_row(rows, points, p) ||
      !find_row(rows, time, t)) {
    return std::nullopt;
  }
  return EvaluationCounts{std::stoi(w[1]), std::stoi(s[1]), std::stoi(s[2]), std::stoi(s[3]),
                          std::stoi(p[1]), std::stoi(t[1]), std::stoi(t[2])};
}

std::optional<TaskOperands> task_on(const console::CellGrid& grid) {
  // Only the task line with its blank of five full stops matches, so a screen without an open task
  // gives nothing.
  static const std::regex task_line(R"((\d+) kg sind (\d+) % von \.\.\.\.\.)");
  const std::vector<std::string> rows = test_support::text_lines(grid);
  std::smatch m;
  if (!find_row(rows, task_line, m)) return std::nullopt;
  return TaskOperands{std::stoi(m[1]), std::stoi(m[2])};
}

bool farewell_on(const console::CellGrid& grid) {
  return shows(test_support::text_lines(grid), "bis zum nächsten Mal.");
}

}  // namespace pupil
