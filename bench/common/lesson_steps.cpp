/*
 * Drives a program under ProgramInTerminal through the lesson's first screens: answer waits for a
 * prompt and for key reading, then types, and reach_first_task chains three answers.
 */
#include "common/lesson_steps.h"

#include <stdexcept>
#include <string>

namespace bench {

SteadyClock::time_point answer(ProgramInTerminal& session, std::string_view prompt,
                               std::string_view keys) {
  if (!session.wait_for(prompt, kScreenTimeout)) {
    throw std::runtime_error("the screen never showed \"" + std::string(prompt) + "\"");
  }
  if (!session.wait_for_key_reading(kScreenTimeout)) {
    throw std::runtime_error("the terminal still echoes at \"" + std::string(prompt) + "\"");
  }
  // The moment is taken after both waits, so it excludes all waiting time.
  const auto at = SteadyClock::now();
  session.type(keys);
  return at;
}

void reach_first_task(ProgramInTerminal& session) {
  answer(session, kNamePrompt, "Anna\r");
  answer(session, kContinuePrompt, "\r");
  answer(session, kCountPrompt, "1\r");
  if (!session.wait_for(kAnswerPrompt, kScreenTimeout)) {
    throw std::runtime_error("the task never showed");
  }
}

}  // namespace bench
