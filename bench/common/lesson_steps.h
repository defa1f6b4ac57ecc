#pragma once

#include <chrono>
#include <string_view>

#include "harness/program_in_terminal.h"

namespace bench {

// The screens of a lesson as the process benchmarks walk through them; each
// waits for the text the pupil would wait for, then types.
inline constexpr std::string_view kNamePrompt = "Vorname:";
inline constexpr std::string_view kContinuePrompt = "Weiter mit <ENTER>";
inline constexpr std::string_view kCountPrompt = "Max. 10 Aufgaben";
inline constexpr std::string_view kAnswerPrompt = "Mein Ergebnis in kg:";
inline constexpr std::string_view kSolutionPrompt = "Drücke bitte die <ENTER>";
inline constexpr std::string_view kWorkingTime = "Arbeitszeit:";

inline constexpr std::chrono::milliseconds kScreenTimeout{30000};

// Waits for `prompt`, then types `keys`; returns the moment of typing.
using terminal_test::ProgramInTerminal;
using terminal_test::SteadyClock;

SteadyClock::time_point answer(ProgramInTerminal& session, std::string_view prompt,
                               std::string_view keys);

// From the start to the first task's answer prompt: name, tips, one task.
void reach_first_task(ProgramInTerminal& session);

}  // namespace bench
