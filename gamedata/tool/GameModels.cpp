#include "gamedata/tool/GameModels.h"

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <sstream>

#include "gamedata/tool/Catalogue.h"

namespace datawriter {

namespace {

constexpr float kPi = 3.14159265f;

struct Vec3 {
  float x = 0, y = 0, z = 0;
};
Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 Scale(Vec3 a, Vec3 s) { return {a.x * s.x, a.y * s.y, a.z * s.z}; }
Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
Vec3 Normalised(Vec3 a) {
  const float length = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
  return length > 0 ? Vec3{a.x / length, a.y / length, a.z / length} : Vec3{0, 0, -1};
}

using Colour = std::array<uint8_t, 4>;

struct Vertex {
  Vec3 position, normal;
  Colour colour;
  float u = 0, v = 0;
};

// Triangles in the order they are added; z points down into the ground, so
// "up" is negative z.
class Mesh {
 public:
  // Counter-clockwise seen from the side its normals face. A triangle with
  // no area (at the pole of a sphere) is left out.
  void Triangle(const Vertex& a, const Vertex& b, const Vertex& c) {
    const Vec3 n = Cross(b.position - a.position, c.position - a.position);
    if (n.x * n.x + n.y * n.y + n.z * n.z < 1e-12f) return;
    vertices_.push_back(a);
    vertices_.push_back(b);
    vertices_.push_back(c);
  }
  // A quad a-b-c-d, clockwise seen from the side it faces, with one flat
  // normal.
  void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Colour colour) {
    const Vec3 n = Normalised(Cross(c - a, b - a));
    Triangle({a, n, colour, 0, 0}, {c, n, colour, 1, 1}, {b, n, colour, 1, 0});
    Triangle({a, n, colour, 0, 0}, {d, n, colour, 0, 1}, {c, n, colour, 1, 1});
  }
  std::vector<uint8_t> Bytes() const {
    std::vector<uint8_t> bytes(vertices_.size() * kModelVertexBytes);
    uint8_t* at = bytes.data();
    for (const Vertex& v : vertices_) {
      const float numbers[6] = {v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y, v.normal.z};
      std::memcpy(at, numbers, 24);
      std::memcpy(at + 24, v.colour.data(), 4);
      std::memcpy(at + 28, &v.u, 4);
      std::memcpy(at + 32, &v.v, 4);
      at += kModelVertexBytes;
    }
    return bytes;
  }

 private:
  std::vector<Vertex> vertices_;
};

struct Part {
  Vec3 centre, size;
  std::vector<Colour> colours;
  int detail = 0;
  Colour Colour_(size_t i) const { return colours[std::min(i, colours.size() - 1)]; }
};

float Hash(int x, int y, uint32_t seed) {
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return float(h ^ (h >> 16)) / 4294967295.0f;
}

// Smooth value noise in 0..1.
float Noise(float x, float y, uint32_t seed) {
  const int ix = int(std::floor(x)), iy = int(std::floor(y));
  const float fx = x - float(ix), fy = y - float(iy);
  const float ux = fx * fx * (3 - 2 * fx), uy = fy * fy * (3 - 2 * fy);
  const float top = Hash(ix, iy, seed) + (Hash(ix + 1, iy, seed) - Hash(ix, iy, seed)) * ux;
  const float bottom = Hash(ix, iy + 1, seed) + (Hash(ix + 1, iy + 1, seed) - Hash(ix, iy + 1, seed)) * ux;
  return top + (bottom - top) * uy;
}

Colour Mix(Colour a, Colour b, float t) {
  Colour c;
  for (size_t i = 0; i < 4; ++i) c[i] = uint8_t(std::lround(a[i] + (b[i] - a[i]) * std::clamp(t, 0.0f, 1.0f)));
  return c;
}

void Box(Mesh& m, const Part& p) {
  const Vec3 h = Scale(p.size, {0.5f, 0.5f, 0.5f}), c = p.centre;
  auto at = [&](float x, float y, float z) { return c + Vec3{x * h.x, y * h.y, z * h.z}; };
  const Colour side = p.Colour_(0), top = p.Colour_(1);
  m.Quad(at(-1, -1, -1), at(1, -1, -1), at(1, 1, -1), at(-1, 1, -1), top);   // top (z up is negative)
  m.Quad(at(-1, 1, 1), at(1, 1, 1), at(1, -1, 1), at(-1, -1, 1), side);      // bottom
  m.Quad(at(-1, -1, 1), at(1, -1, 1), at(1, -1, -1), at(-1, -1, -1), side);  // front (-y)
  m.Quad(at(1, 1, 1), at(-1, 1, 1), at(-1, 1, -1), at(1, 1, -1), side);      // back (+y)
  m.Quad(at(-1, 1, 1), at(-1, -1, 1), at(-1, -1, -1), at(-1, 1, -1), side);  // left
  m.Quad(at(1, -1, 1), at(1, 1, 1), at(1, 1, -1), at(1, -1, -1), side);      // right
}

// A latitude-longitude ellipsoid; colours run from its top (first) to its
// bottom (last). `inward` turns its faces and normals inside (a sky dome).
void Ellipsoid(Mesh& m, const Part& p, bool inward) {
  const int rings = std::max(4, p.detail > 0 ? p.detail : 8), segments = rings * 2;
  auto point = [&](int ring, int segment, Vec3* normal, Colour* colour, float* u, float* v) {
    const float theta = kPi * float(ring) / float(rings), phi = 2 * kPi * float(segment) / float(segments);
    // Exactly 0 at the poles, so that their triangles meet in one point.
    const float across = ring == 0 || ring == rings ? 0.0f : std::sin(theta);
    const Vec3 unit{across * std::cos(phi), across * std::sin(phi), ring == rings ? 1.0f : -std::cos(theta)};
    *normal = inward ? Vec3{-unit.x, -unit.y, -unit.z} : unit;
    const float height = float(ring) / float(rings);
    const size_t n = p.colours.size();
    const float scaled = height * float(n - 1);
    const size_t band = std::min(size_t(scaled), n > 1 ? n - 2 : 0);
    *colour = n > 1 ? Mix(p.colours[band], p.colours[band + 1], scaled - float(band)) : p.colours[0];
    *u = float(segment) / float(segments);
    *v = height;
    return p.centre + Scale(unit, Scale(p.size, {0.5f, 0.5f, 0.5f}));
  };
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      Vertex q[4];
      const int corners[4][2] = {{r, s}, {r + 1, s}, {r + 1, s + 1}, {r, s + 1}};
      for (int k = 0; k < 4; ++k) {
        q[k].position = point(corners[k][0], corners[k][1], &q[k].normal, &q[k].colour, &q[k].u, &q[k].v);
      }
      if (inward) {
        m.Triangle(q[0], q[1], q[2]);
        m.Triangle(q[0], q[2], q[3]);
      } else {
        m.Triangle(q[0], q[2], q[1]);
        m.Triangle(q[0], q[3], q[2]);
      }
    }
  }
}

// Along z (height), from the base (z + size/2) to the top (z - size/2);
// `topScale` 0 makes a cone.
void Cylinder(Mesh& m, const Part& p, float topScale) {
  const int segments = std::max(3, p.detail > 0 ? p.detail : 12);
  const Vec3 h = Scale(p.size, {0.5f, 0.5f, 0.5f});
  auto rim = [&](int s, float z, float scale) {
    const float a = 2 * kPi * float(s) / float(segments);
    return p.centre + Vec3{std::cos(a) * h.x * scale, std::sin(a) * h.y * scale, z};
  };
  for (int s = 0; s < segments; ++s) {
    const Vec3 b0 = rim(s, h.z, 1), b1 = rim(s + 1, h.z, 1), t0 = rim(s, -h.z, topScale),
               t1 = rim(s + 1, -h.z, topScale);
    m.Quad(b0, b1, t1, t0, p.Colour_(0));
    const Vec3 baseCentre = p.centre + Vec3{0, 0, h.z}, topCentre = p.centre - Vec3{0, 0, h.z};
    const Vec3 down{0, 0, 1}, up{0, 0, -1};
    m.Triangle({baseCentre, down, p.Colour_(0), 0.5f, 0.5f}, {b0, down, p.Colour_(0), 0, 0},
               {b1, down, p.Colour_(0), 1, 0});
    if (topScale > 0)
      m.Triangle({topCentre, up, p.Colour_(1), 0.5f, 0.5f}, {t1, up, p.Colour_(1), 1, 0}, {t0, up, p.Colour_(1), 0, 0});
  }
}

// A flat rectangle facing up (-z), or facing the viewer (-y) when it is
// thinner in y than in z: posters and backdrops.
void Plane(Mesh& m, const Part& p) {
  const Vec3 h = Scale(p.size, {0.5f, 0.5f, 0.5f}), c = p.centre;
  if (p.size.z > p.size.y) {
    m.Quad(c + Vec3{-h.x, 0, h.z}, c + Vec3{h.x, 0, h.z}, c + Vec3{h.x, 0, -h.z}, c + Vec3{-h.x, 0, -h.z},
           p.Colour_(0));
  } else {
    m.Quad(c + Vec3{-h.x, -h.y, 0}, c + Vec3{h.x, -h.y, 0}, c + Vec3{h.x, h.y, 0}, c + Vec3{-h.x, h.y, 0},
           p.Colour_(0));
  }
}

// A flat ring facing up; its hole is `detail` percent of its width.
void Ring(Mesh& m, const Part& p) {
  const int segments = 24;
  const float inner = float(p.detail > 0 ? p.detail : 70) / 100.0f;
  const Vec3 h = Scale(p.size, {0.5f, 0.5f, 0.5f});
  for (int s = 0; s < segments; ++s) {
    const float a0 = 2 * kPi * float(s) / segments, a1 = 2 * kPi * float(s + 1) / segments;
    auto at = [&](float a, float r) { return p.centre + Vec3{std::cos(a) * h.x * r, std::sin(a) * h.y * r, 0}; };
    m.Quad(at(a1, inner), at(a0, inner), at(a0, 1), at(a1, 1), p.Colour_(0));
  }
}

// A height field of `detail` cells a side: islands rising from the sea.
// Colours: sea, sand, grass, rock (by height); size.z is the highest rise.
void Terrain(Mesh& m, const Part& p) {
  const int cells = std::clamp(p.detail > 0 ? p.detail : 48, 4, 256);
  auto height = [&](int i, int j) {
    const float x = float(i) / float(cells), y = float(j) / float(cells);
    float n = Noise(x * 4, y * 4, 7) * 0.6f + Noise(x * 9, y * 9, 11) * 0.3f + Noise(x * 19, y * 19, 13) * 0.1f;
    const float edge = std::min(std::min(x, 1 - x), std::min(y, 1 - y));  // the map's rim is sea
    n *= std::clamp(edge * 6, 0.0f, 1.0f);
    return std::max(0.0f, (n - 0.42f) / 0.58f);
  };
  auto vertex = [&](int i, int j) {
    const float t = height(i, j);
    const Vec3 position =
        p.centre + Vec3{(float(i) / cells - 0.5f) * p.size.x, (float(j) / cells - 0.5f) * p.size.y, -t * p.size.z};
    const Colour colour = t <= 0 ? p.Colour_(0) : t < 0.08f ? p.Colour_(1) : t < 0.55f ? p.Colour_(2) : p.Colour_(3);
    const float dx = height(std::min(i + 1, cells), j) - height(std::max(i - 1, 0), j);
    const float dy = height(i, std::min(j + 1, cells)) - height(i, std::max(j - 1, 0));
    const Vec3 normal = Normalised({dx * p.size.z * cells / p.size.x, dy * p.size.z * cells / p.size.y, -2});
    return Vertex{position, normal, colour, float(i) / cells, float(j) / cells};
  };
  for (int j = 0; j < cells; ++j) {
    for (int i = 0; i < cells; ++i) {
      const Vertex a = vertex(i, j), b = vertex(i + 1, j), c = vertex(i + 1, j + 1), d = vertex(i, j + 1);
      m.Triangle(a, c, b);
      m.Triangle(a, d, c);
    }
  }
}

// Puffs: a few flattened ellipsoids scattered inside the part's box.
void Cloud(Mesh& m, const Part& p) {
  const int puffs = std::max(3, p.detail > 0 ? p.detail : 6);
  for (int k = 0; k < puffs; ++k) {
    Part puff = p;
    puff.detail = 6;
    const float spread = float(k) / float(puffs) - 0.5f;
    puff.centre = p.centre + Vec3{spread * p.size.x * 0.6f, (Hash(k, 1, 3) - 0.5f) * p.size.y * 0.4f,
                                  (Hash(k, 2, 3) - 0.5f) * p.size.z * 0.3f};
    const float s = 0.35f + 0.3f * Hash(k, 3, 3);
    puff.size = Scale(p.size, {s, s * 1.4f, s * 0.8f});
    Ellipsoid(m, puff, false);
  }
}

bool ParseNumbers(const std::string& text, Vec3* out) {
  float values[3];
  std::istringstream in(text);
  std::string item;
  for (float& value : values) {
    if (!std::getline(in, item, ',')) return false;
    char* end = nullptr;
    value = std::strtof(item.c_str(), &end);
    if (end == item.c_str() || *end != '\0') return false;
  }
  *out = {values[0], values[1], values[2]};
  return !std::getline(in, item, ',');
}

bool ParseColour(const std::string& text, Colour* colour) {
  if (text.size() != 6 && text.size() != 8) return false;
  for (char c : text) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  }
  const unsigned long value = std::stoul(text, nullptr, 16);
  if (text.size() == 6)
    *colour = {uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value), 255};
  else
    *colour = {uint8_t(value >> 24), uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value)};
  return true;
}

using Builder = std::function<void(Mesh&, const Part&)>;

const std::map<std::string, Builder>& Builders() {
  static const std::map<std::string, Builder> builders = {
      {"box", Box},
      {"ellipsoid", [](Mesh& m, const Part& p) { Ellipsoid(m, p, false); }},
      {"sky", [](Mesh& m, const Part& p) { Ellipsoid(m, p, true); }},
      {"cylinder", [](Mesh& m, const Part& p) { Cylinder(m, p, 1); }},
      {"cone", [](Mesh& m, const Part& p) { Cylinder(m, p, 0); }},
      {"plane", Plane},
      {"ring", Ring},
      {"terrain", Terrain},
      {"cloud", Cloud},
  };
  return builders;
}

bool AddPart(Mesh& mesh, const std::string& text, std::string* error) {
  std::vector<std::string> fields;
  std::istringstream in(text);
  for (std::string field; std::getline(in, field, '@');) fields.push_back(field);
  const auto builder = fields.empty() ? Builders().end() : Builders().find(fields[0]);
  Part part;
  bool ok = builder != Builders().end() && (fields.size() == 4 || fields.size() == 5) &&
            ParseNumbers(fields[1], &part.centre) && ParseNumbers(fields[2], &part.size);
  if (ok) {
    std::istringstream colours(fields[3]);
    for (std::string item; ok && std::getline(colours, item, ',');) {
      part.colours.emplace_back();
      ok = ParseColour(item, &part.colours.back());
    }
    ok = ok && !part.colours.empty();
  }
  if (ok && fields.size() == 5) {
    const auto detail = WholeNumber(fields[4]);
    ok = detail && *detail > 0 && *detail <= 256;
    if (ok) part.detail = int(*detail);
  }
  if (!ok) {
    *error = "part \"" + text + "\" is not kind@x,y,z@sx,sy,sz@colour[,colour...][@detail 1-256]";
    return false;
  }
  builder->second(mesh, part);
  return true;
}

}  // namespace

bool BuildModel(const std::string& parts, std::vector<uint8_t>* vertices, std::string* error) {
  Mesh mesh;
  std::istringstream words(parts);
  for (std::string word; words >> word;) {
    if (!AddPart(mesh, word, error)) return false;
  }
  *vertices = mesh.Bytes();
  if (vertices->empty()) {
    *error = "a model needs a part";
    return false;
  }
  return true;
}

bool BuildGameModels(const std::string& gamedata, BundleFiles* files, std::string* error) {
  Catalogue catalogue;
  if (!ReadCatalogue(gamedata + "/models.tsv", &catalogue, error)) return false;
  for (const CatalogueRow& row : catalogue.rows) {
    const std::string& file = row.Cell("file");
    std::string problem;
    std::vector<uint8_t> bytes;
    if (file.empty() || file.find("..") != std::string::npos || file.front() == '/') {
      problem = "a model file is a relative name inside the game's folder";
    } else if (files->count(file) != 0) {
      problem = file + " is listed twice";
    } else {
      BuildModel(row.Cell("parts"), &bytes, &problem);
    }
    if (!problem.empty()) {
      *error = RowError(catalogue, row, problem);
      return false;
    }
    (*files)[file] = std::move(bytes);
  }
  return true;
}

}  // namespace datawriter
