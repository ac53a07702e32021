// The game's 3D models from the model catalogue (gamedata/models.tsv): each
// model file is a list of parts (boxes, ellipsoids, cylinders, cones,
// planes, rings, an inward sky dome, a height-field terrain, cloud
// clusters), written as the raw vertex data the game loads: triangle lists
// of 36-byte little-endian vertices (position xyz, normal xyz as floats,
// colour RGBA bytes, texture u v as floats), no header.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gamedata/tool/BundleFiles.h"

namespace datawriter {

constexpr size_t kModelVertexBytes = 36;

// The vertex bytes of one catalogue cell of parts ("kind@x,y,z@sx,sy,sz@
// colours[@detail]" separated by spaces). False, with the reason, for a
// part that cannot be read.
bool BuildModel(const std::string& parts, std::vector<uint8_t>* vertices, std::string* error);

// Every model of the catalogue, by its file name beside data.win. False,
// with "<file>:<line>: reason" in `error`, for a bad row.
bool BuildGameModels(const std::string& gamedata, BundleFiles* files, std::string* error);

}  // namespace datawriter
