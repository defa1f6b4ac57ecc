#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

namespace bench {

// The median of a non-empty sample (the mean of the middle two for an even size).
inline double median(std::vector<double> sample) {
  std::sort(sample.begin(), sample.end());
  const std::size_t mid = sample.size() / 2;
  return sample.size() % 2 == 1 ? sample[mid] : (sample[mid - 1] + sample[mid]) / 2;
}

inline double mean(const std::vector<double>& sample) {
  double sum = 0;
  for (const double x : sample) sum += x;
  return sum / static_cast<double>(sample.size());
}

template <class Duration>
double to_ms(Duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

}  // namespace bench
