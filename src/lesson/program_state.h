#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace lesson {

// The variables through which the steps of a lesson hand data to each other.
// One instance lives for the whole run; everything starts at zero.
struct ProgramState {
  std::string VORNAME;       // code page 850, at most 15 characters
  std::string ZWISCHENDING;  // the last number typed, at most 15 characters
  std::uint8_t M = 0;
  std::uint8_t X = 0;
  std::uint8_t Y = 0;
  std::uint8_t LAENGE = 0;
  std::int16_t ZENSUR = 0;
  std::int16_t GELOEST = 0;
  std::int16_t FEHLER = 0;
  std::int16_t KORREKT = 0;
  std::int16_t ANZAHL = 0;
  std::int16_t I = 0;
  std::int16_t KONTROLLE = 0;
  std::int16_t OPERATOR1 = 0;  // p, per cent
  std::int16_t OPERATOR2 = 0;  // W, kilograms
  double ANTWORT = 0.0;
  double PROZENT = 0.0;
  std::uint8_t ABBRUCH = 0;
  std::int16_t K = 0;
  // Seconds of the day; 32 bits so that times after 9:06:08 stay positive.
  std::int32_t ANFZEIT = 0;
  // The start on the steady clock, where the working time is measured.
  std::int64_t ANFZEIT_MS = 0;
  std::int32_t ENDZEIT = 0;
  std::int32_t SEKUNDENDAUER = 0;
  std::int32_t MINUTENDAUER = 0;
  std::uint16_t STUNDE = 0;
  std::uint16_t MINUTE = 0;
  std::uint16_t SEKUNDE = 0;
  std::uint16_t HH = 0;
  std::int8_t Z = 0;
};

// Characters kept of a typed name or number.
inline constexpr std::size_t kLineCapacity = 15;

}  // namespace lesson
