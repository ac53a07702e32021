#include "gamedata/tool/GameFonts.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "gamedata/tool/Catalogue.h"
#include "gamedata/tool/FontBaker.h"
#include "gamedata/tool/TexturePacker.h"

namespace datawriter {

namespace {

struct CodeSet {
  const char* name;
  std::vector<std::pair<uint32_t, uint32_t>> ranges;
};

const CodeSet kCodeSets[] = {
    {"ascii", {{0x20, 0x7E}}},
    {"latin1", {{0xA0, 0xFF}}},
    {"latinA", {{0x100, 0x17F}}},
    {"cyrillic", {{0x400, 0x45F}}},
    {"punctuation", {{0x2010, 0x2027}, {0x2030, 0x203A}, {0x20AC, 0x20AC}, {0x2122, 0x2122}}},
    {"cjkpunct", {{0x3000, 0x303F}}},
    {"fullwidth", {{0xFF01, 0xFF5E}}},
    {"kana", {{0x3040, 0x30FF}}},
};

// Glyph page widths: the CJK sets need the wide one; pages grow downwards
// as far as the glyphs need.
constexpr int32_t kPageWidth = 2048;
constexpr int32_t kSmallPageWidth = 512;
constexpr size_t kSmallSet = 1000;

bool ReadText(const std::filesystem::path& path, std::string* text) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::ostringstream bytes;
  bytes << file.rdbuf();
  *text = bytes.str();
  return true;
}

// The text of a list without its "#" comment lines and line breaks.
std::string ListText(const std::string& text) {
  std::istringstream lines(text);
  std::string kept;
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line[0] != '#') kept += line;
  }
  return kept;
}

void AddCodes(std::vector<uint32_t>* codes, const std::vector<uint32_t>& more) {
  for (uint32_t code : more) {
    if (code >= 0x20) codes->push_back(code);
  }
}

bool AddWord(const std::string& gamedata, const std::string& word, std::vector<uint32_t>* codes, std::string* error) {
  for (const CodeSet& set : kCodeSets) {
    if (word != set.name) continue;
    for (const auto& [first, last] : set.ranges) AddCodes(codes, CodeRange(first, last));
    return true;
  }
  std::string text;
  if (word.rfind("file:", 0) == 0) {
    if (!ReadText(std::filesystem::path(gamedata) / word.substr(5), &text)) {
      *error = word.substr(5) + " cannot be read";
      return false;
    }
    AddCodes(codes, CodesOfText(ListText(text)));
    return true;
  }
  if (word.rfind("texts:", 0) == 0) {
    // The texts come with the game's dialogue and language files; a folder
    // not written yet adds nothing.
    const std::filesystem::path folder = std::filesystem::path(gamedata) / word.substr(6);
    if (!std::filesystem::is_directory(folder)) return true;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      if (entry.is_regular_file()) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
      if (ReadText(file, &text)) AddCodes(codes, CodesOfText(text));
    }
    return true;
  }
  *error = "unknown character set \"" + word + "\"";
  return false;
}

struct FontJob {
  std::string name;
  BakeRequest request;
  BakedFont baked;
  std::string error;
};

}  // namespace

bool FontCharacters(const std::string& gamedata, const std::string& cell, std::vector<uint32_t>* codes,
                    std::string* error) {
  std::istringstream words(cell);
  for (std::string word; words >> word;) {
    if (!AddWord(gamedata, word, codes, error)) return false;
  }
  std::sort(codes->begin(), codes->end());
  codes->erase(std::unique(codes->begin(), codes->end()), codes->end());
  return true;
}

bool BuildGameFonts(const std::string& gamedata, size_t firstPage, size_t firstEntry, GameFonts* out,
                    std::string* error) {
  Catalogue catalogue;
  if (!ReadCatalogue(gamedata + "/fonts.tsv", &catalogue, error)) return false;
  std::vector<FontJob> jobs;
  for (const CatalogueRow& row : catalogue.rows) {
    const auto number = WholeNumber(row.Cell("number"));
    FontJob job;
    job.name = row.Cell("name");
    job.request.fontFile = row.Cell("file");
    job.request.sizePoints = float(Parameters("size=" + row.Cell("size")).Number("size", 0));
    std::string problem;
    if (!number || *number != int64_t(jobs.size()))
      problem = "font numbers run 0, 1, 2... without a gap";
    else if (job.name.empty())
      problem = "a font needs a name";
    else if (job.request.sizePoints < 4 || job.request.sizePoints > 200)
      problem = "a font size is 4 to 200 points";
    else
      FontCharacters(gamedata, row.Cell("characters"), &job.request.codes, &problem);
    job.request.pageWidth = job.request.codes.size() > kSmallSet ? kPageWidth : kSmallPageWidth;
    if (!problem.empty()) {
      *error = RowError(catalogue, row, problem);
      return false;
    }
    jobs.push_back(std::move(job));
  }
  // Fonts render apart from each other, so on threads of their own.
  std::vector<std::thread> threads;
  for (FontJob& job : jobs) {
    threads.emplace_back([&job] {
      if (!BakeFont(job.request, &job.baked, &job.error) && job.error.empty()) job.error = "cannot be rendered";
    });
  }
  for (std::thread& thread : threads) thread.join();

  for (size_t i = 0; i < jobs.size(); ++i) {
    FontJob& job = jobs[i];
    if (!job.error.empty()) {
      *error = RowError(catalogue, catalogue.rows[i], job.name + ": " + job.error);
      return false;
    }
    out->fonts.push_back(DescribeBakedFont(job.name, job.name, job.request.sizePoints, job.baked, firstEntry + i));
    TexturePageEntryDescription entry;
    entry.sourceWidth = entry.targetWidth = entry.boundingWidth = int16_t(job.baked.pageWidth);
    entry.sourceHeight = entry.targetHeight = entry.boundingHeight = int16_t(job.baked.pageHeight);
    entry.page = int16_t(firstPage + i);
    out->entries.push_back(entry);
    out->pages.push_back({0, 0, EncodePng({job.baked.pageWidth, job.baked.pageHeight, std::move(job.baked.pixels)})});
  }
  return true;
}

}  // namespace datawriter
