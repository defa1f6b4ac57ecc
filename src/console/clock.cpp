/*
 * Fills GETTIME's four outputs from one reading of the platform's local time.
 */
#include "console/clock.h"

namespace console {

void Clock::GETTIME(std::uint16_t& hour, std::uint16_t& minute, std::uint16_t& second,
                    std::uint16_t& hundredths) {
  const LocalTime now = platform_.local_time();
  hour = now.hour;
  minute = now.minute;
  second = now.second;
  // Hundredths are truncated: 999 milliseconds give 99.
  hundredths = static_cast<std::uint16_t>(now.millisecond / 10);
}

}  // namespace console
