/*
 * Parses a ".tab" glyph table into a FontDefinition and answers glyph lookups. readFontDefinition
 * fills the six header fields, then the glyph map keyed by code, then copies the "!" record into
 * the fallback that glyph() returns for codes with no usable record.
 */
#include "render/font_definition.h"

#include <cstring>

#include "net/file_reader.h"
#include "platform/platform.h"

namespace ember {
namespace {

constexpr uint16_t fallbackCode = 33;  // "!"

// Low byte first: the bytes 0x34, 0x12 give 0x1234. On a short read it returns false and leaves
// value untouched.
bool readU16(FileReader& file, uint16_t& value) {
  uint8_t bytes[2];
  if (file.read(bytes, 1, 2) != 2) return false;
  value = static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
  return true;
}

}  // namespace

const FontGlyph& FontDefinition::glyph(uint16_t code) const {
  auto found = glyphs.find(code);
  // A found record whose code is 0 is treated as missing, so code 0 maps to the fallback.
  if (found == glyphs.end() || found->second.code == 0) return fallback;
  return found->second;
}

bool readFontDefinition(const std::string& path, FontDefinition& definition) {
  // Reset first, so a failed open leaves an empty definition and no glyphs remain from an earlier
  // file.
  definition = {};
  FileReader file;
  if (!file.open(path)) return false;
  char magic[8] = {};
  if (file.read(magic, 1, 8) != 8 || std::memcmp(magic, "FONTRAST", 8) != 0) {
    platform::showMessageBox("FontCoords", "Invalid font def file.");
    platform::postQuit();
  }
  uint16_t* header[] = {&definition.reserved0, &definition.glyphCount, &definition.pageCount,
                        &definition.reserved1, &definition.reserved2, &definition.lineHeight};
  // A header field that cannot be read keeps the zero from the reset.
  for (uint16_t* field : header) readU16(file, *field);
  for (int i = 0; i < definition.glyphCount; ++i) {
    FontGlyph glyph;
    uint16_t* fields[] = {&glyph.code,  &glyph.page,   &glyph.x,       &glyph.y,
                          &glyph.width, &glyph.height, &glyph.xOffset, &glyph.advance};
    bool complete = true;
    for (uint16_t* field : fields) complete = complete && readU16(file, *field);
    // A partial record at the end of the file is dropped and reading stops there.
    if (!complete) break;
    definition.glyphs[glyph.code] = glyph;
  }
  // Taken after all records, so the last "!" record is the one used.
  auto bang = definition.glyphs.find(fallbackCode);
  if (bang != definition.glyphs.end()) definition.fallback = bang->second;
  file.close();
  return true;
}

}  // namespace ember
