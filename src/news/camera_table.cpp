/*
 * Maps camera indices to their files and picks the anchor's next close-up.
 */
#include "news/camera_table.h"

#include <array>

// Avoids repeating a shot: drawing 2 after 2 gives 3, and drawing 3 after 3 gives 0.
int nextAnchorCamera(int drawn, int last) { return drawn == last ? (drawn + 1) % 4 : drawn; }

std::string cameraFile(int index) {
  static const std::array<const char*, 11> files = {
      "data/cam/closeup_1.xml",   "data/cam/closeup_2.xml",   "data/cam/closeup_3.xml",
      "data/cam/closeup_4.xml",   "data/cam/closeup_5.xml",   "data/cam/super_closeup.xml",
      "data/cam/closeup_c_1.xml", "data/cam/closeup_c_2.xml", "data/cam/closeup_c_3.xml",
      "data/cam/closeup_c_4.xml", "data/cam/pan_right_1.xml"};
  return index >= 0 && index < static_cast<int>(files.size()) ? files[static_cast<size_t>(index)]
                                                               : std::string();
}
