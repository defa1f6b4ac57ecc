/*
 * Drives a PtySession through the lesson's first screens: answer waits for a prompt on the
 * emulated screen, notes the time, then types; reach_first_task gives a name, Enter and a count of
 * one.
 */
#include "harness/lesson_steps.h"

#include <stdexcept>
#include <string>

namespace bench {

SteadyClock::time_point answer(PtySession& session, std::string_view prompt,
                               std::string_view keys) {
  if (!session.wait_for_text(prompt, kScreenTimeout)) {
    throw std::runtime_error("the screen never showed \"" + std::string(prompt) + "\"");
  }
  const auto at = SteadyClock::now();
  session.send(keys);
  return at;
}

void reach_first_task(PtySession& session) {
  answer(session, kNamePrompt, "Anna\r");
  answer(session, kContinuePrompt, "\r");
  answer(session, kCountPrompt, "1\r");
  if (!session.wait_for_text(kAnswerPrompt, kScreenTimeout)) {
    throw std::runtime_error("the task never showed");
  }
}

}  // namespace bench
