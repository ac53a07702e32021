#include "runtime/Graphics/NeuQuant.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int32_t kSpecials = 3;
constexpr int32_t kBackground = kSpecials - 1;
constexpr int32_t kCutNetSize = NeuQuant::kNetSize - kSpecials;
constexpr int32_t kMaxNetPos = NeuQuant::kNetSize - 1;
constexpr int32_t kCycles = 100;
constexpr int32_t kRadiusBiasShift = 6;
constexpr int32_t kInitialBiasedRadius = (NeuQuant::kNetSize / 8) << kRadiusBiasShift;
constexpr int32_t kRadiusDecrease = 30;
constexpr int32_t kInitialAlpha = 1 << 10;
constexpr double kBeta = 1.0 / 1024.0;
constexpr double kBetaGamma = 1.0;
constexpr int32_t kPrimes[4] = {499, 491, 487, 503};

int32_t Channel(uint32_t pixel, int shift) { return int32_t((pixel >> shift) & 0xFF); }

}  // namespace

NeuQuant::NeuQuant(const uint32_t* pixels, int32_t count, int32_t samplingFactor)
    : pixels_(pixels), count_(count), samplingFactor_(std::clamp(samplingFactor, 1, 30)) {
  for (int32_t c = 0; c < 3; ++c) network_[0][c] = 0, network_[1][c] = 255, network_[2][c] = 0;
  for (int32_t i = kSpecials; i < kNetSize; ++i) {
    for (int32_t c = 0; c < 3; ++c) network_[i][c] = 255.0 * (i - kSpecials) / kCutNetSize;
  }
  for (int32_t i = 0; i < kNetSize; ++i) frequency_[i] = 1.0 / kNetSize, bias_[i] = 0;
}

void NeuQuant::Run() {
  Learn();
  Unbias();
  BuildIndex();
}

int32_t NeuQuant::SpecialFind(double c0, double c1, double c2) const {
  for (int32_t i = 0; i < kSpecials; ++i) {
    if (network_[i][0] == c0 && network_[i][1] == c1 && network_[i][2] == c2) return i;
  }
  return -1;
}

int32_t NeuQuant::Contest(double c0, double c1, double c2) {
  double best = 1e300, bestBiased = 1e300;
  int32_t bestPos = -1, bestBiasedPos = -1;
  for (int32_t i = kSpecials; i < kNetSize; ++i) {
    const double* n = network_[i];
    const double distance = std::abs(n[0] - c0) + std::abs(n[1] - c1) + std::abs(n[2] - c2);
    if (distance < best) best = distance, bestPos = i;
    const double biased = distance - bias_[i];
    if (biased < bestBiased) bestBiased = biased, bestBiasedPos = i;
    frequency_[i] -= kBeta * frequency_[i];
    bias_[i] += kBetaGamma * frequency_[i];
  }
  frequency_[bestPos] += kBeta;
  bias_[bestPos] -= kBetaGamma;
  return bestBiasedPos;
}

void NeuQuant::AlterSingle(double alpha, int32_t i, double c0, double c1, double c2) {
  double* n = network_[i];
  n[0] -= alpha * (n[0] - c0);
  n[1] -= alpha * (n[1] - c1);
  n[2] -= alpha * (n[2] - c2);
}

void NeuQuant::AlterNeighbours(double alpha, int32_t radius, int32_t i, double c0, double c1, double c2) {
  const int32_t lo = std::max(i - radius, kSpecials - 1);
  const int32_t hi = std::min(i + radius, kNetSize);
  int32_t j = i + 1, k = i - 1, q = 0;
  const double r2 = double(radius) * radius;
  while (j < hi || k > lo) {
    const double a = alpha * (r2 - double(q) * q) / r2;
    ++q;
    if (j < hi) AlterSingle(a, j++, c0, c1, c2);
    if (k > lo) AlterSingle(a, k--, c0, c1, c2);
  }
}

void NeuQuant::Learn() {
  if (count_ <= 0) return;
  const int32_t alphaDecrease = 30 + (samplingFactor_ - 1) / 3;
  const int32_t samples = count_ / samplingFactor_;
  // Small pictures give fewer than one sample per cycle; at least one keeps
  // the schedule defined.
  const int32_t delta = std::max(1, samples / kCycles);
  int32_t step = kPrimes[3];
  for (int32_t p = 0; p < 3; ++p) {
    if (count_ % kPrimes[p] != 0) {
      step = kPrimes[p];
      break;
    }
  }
  int32_t alpha = kInitialAlpha, biasedRadius = kInitialBiasedRadius;
  int32_t radius = biasedRadius >> kRadiusBiasShift;
  if (radius <= 1) radius = 0;
  int64_t pos = 0;
  for (int32_t i = 0; i < samples;) {
    const uint32_t p = pixels_[pos];
    const double c0 = Channel(p, 16), c1 = Channel(p, 8), c2 = Channel(p, 0);
    if (i == 0) network_[kBackground][0] = c0, network_[kBackground][1] = c1, network_[kBackground][2] = c2;
    int32_t j = SpecialFind(c0, c1, c2);
    if (j < 0) j = Contest(c0, c1, c2);
    if (j >= kSpecials) {
      const double a = double(alpha) / kInitialAlpha;
      AlterSingle(a, j, c0, c1, c2);
      if (radius > 0) AlterNeighbours(a, radius, j, c0, c1, c2);
    }
    pos = (pos + step) % count_;
    ++i;
    if (i % delta == 0) {
      alpha -= alpha / alphaDecrease;
      biasedRadius -= biasedRadius / kRadiusDecrease;
      radius = biasedRadius >> kRadiusBiasShift;
      if (radius <= 1) radius = 0;
    }
  }
}

void NeuQuant::Unbias() {
  for (int32_t i = 0; i < kNetSize; ++i) {
    for (int32_t c = 0; c < 3; ++c) colourMap_[i][c] = std::clamp(int32_t(network_[i][c] + 0.5), 0, 255);
    colourMap_[i][3] = i;
  }
}

void NeuQuant::BuildIndex() {
  int32_t previous = 0, start = 0;
  for (int32_t i = 0; i < kNetSize; ++i) {
    int32_t smallPos = i, smallValue = colourMap_[i][1];
    for (int32_t j = i + 1; j < kNetSize; ++j) {
      if (colourMap_[j][1] < smallValue) smallPos = j, smallValue = colourMap_[j][1];
    }
    if (smallPos != i) std::swap(colourMap_[i], colourMap_[smallPos]);
    if (smallValue != previous) {
      greenIndex_[previous] = (start + i) >> 1;
      for (int32_t j = previous + 1; j < smallValue; ++j) greenIndex_[j] = i;
      previous = smallValue;
      start = i;
    }
  }
  greenIndex_[previous] = (start + kMaxNetPos) >> 1;
  for (int32_t j = previous + 1; j < 256; ++j) greenIndex_[j] = kMaxNetPos;
}

int32_t NeuQuant::Map(int32_t c0, int32_t c1, int32_t c2) const {
  int32_t best = 1000, bestPos = -1;
  int32_t i = greenIndex_[c1 & 0xFF], j = i - 1;
  auto consider = [&](int32_t at, int32_t greenDistance) {
    const int32_t* p = colourMap_[at];
    int32_t distance = std::abs(greenDistance) + std::abs(p[0] - c0);
    if (distance >= best) return;
    distance += std::abs(p[2] - c2);
    if (distance < best) best = distance, bestPos = at;
  };
  while (i < kNetSize || j >= 0) {
    if (i < kNetSize) {
      const int32_t distance = colourMap_[i][1] - c1;
      if (distance >= best) i = kNetSize;
      else consider(i++, distance);
    }
    if (j >= 0) {
      const int32_t distance = c1 - colourMap_[j][1];
      if (distance >= best) j = -1;
      else consider(j--, distance);
    }
  }
  return bestPos;
}
