// The neural-net colour quantiser of the GIF writer: 256 neurons learn the
// colours of a picture (three reserved: black, white and the background,
// the first sampled pixel), then each pixel maps to its nearest neuron in
// green-sorted order.
#pragma once

#include <cstdint>
#include <vector>

class NeuQuant {
 public:
  static constexpr int32_t kNetSize = 256;
  static constexpr int32_t kMinPicturePixels = 503;

  // pixels: channel c0 in bits 16-23, c1 in bits 8-15, c2 in bits 0-7.
  NeuQuant(const uint32_t* pixels, int32_t count, int32_t samplingFactor);
  // Learn, unbias and build the index.
  void Run();
  // The palette in sorted order: c0, c1, c2 of entry k.
  const int32_t* Entry(int32_t k) const { return colourMap_[k]; }
  // The sorted position of the nearest entry.
  int32_t Map(int32_t c0, int32_t c1, int32_t c2) const;

 private:
  void Learn();
  void Unbias();
  void BuildIndex();
  int32_t SpecialFind(double c0, double c1, double c2) const;
  int32_t Contest(double c0, double c1, double c2);
  void AlterSingle(double alpha, int32_t i, double c0, double c1, double c2);
  void AlterNeighbours(double alpha, int32_t radius, int32_t i, double c0, double c1, double c2);

  const uint32_t* pixels_;
  int32_t count_;
  int32_t samplingFactor_;
  double network_[kNetSize][3];
  double bias_[kNetSize];
  double frequency_[kNetSize];
  int32_t colourMap_[kNetSize][4];
  int32_t greenIndex_[256];
};
