// Debian's stb_image is a shared library, built without the fuzzer's
// coverage hooks and sanitizers. The picture target compiles the same
// header's implementation into itself instead: its definitions take the
// place of the library's, so the decoder the show calls is the one fuzzed.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
