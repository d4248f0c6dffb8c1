// A console font as the window host meets it: PSF 1 or 2, gzip-compressed or not, with or
// without a Unicode table, read from a file.
//
// Input: one byte of flags (bit 0: the rest is gzip-compressed before it is written, so that
// the fuzzer varies the font inside the compression), then the file.
#include <sys/mman.h>
#include <unistd.h>
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "zebmenu/host/vga/console_font.h"

using namespace zeb;

namespace {

using fuzz::Require;

// One file in memory for the fuzzing process, written anew for every input: nothing on disk
// outlives the run, however it ends.
int FontFile() {
  static const int fd = ::memfd_create("kal_font_fuzz", MFD_CLOEXEC);
  return fd;
}

std::string Gzipped(const std::string& bytes) {
  z_stream stream{};
  // 16 + window bits: a gzip stream with its header and checksum.
  Require(deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) ==
              Z_OK,
          "deflate starts");
  std::string out(deflateBound(&stream, bytes.size()) + 32, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  Require(deflate(&stream, Z_FINISH) == Z_STREAM_END, "deflate ends");
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in(data, size);
  const std::uint8_t flags = in.Byte();
  std::string file = in.Rest();
  if ((flags & 1) != 0) file = Gzipped(file);
  const int fd = FontFile();
  Require(fd >= 0 && ::ftruncate(fd, 0) == 0, "the font file can be written");
  Require(::pwrite(fd, file.data(), file.size(), 0) == static_cast<ssize_t>(file.size()),
          "the font is written");

  std::string error;
  const auto font = host::vga::LoadConsoleFont("/proc/self/fd/" + std::to_string(fd), error);
  if (!font) {
    Require(!error.empty() && error.find('\n') == std::string::npos,
            "a refused font has a one-line reason");
    return 0;
  }
  Require(error.empty(), "a font that loads has no error");
  Require(font->width >= 1 && font->width <= 8, "at most 8 pixels wide");
  Require(font->height >= 1 && font->height <= 32, "at most 32 pixels high");
  Require(font->bits.size() == static_cast<std::size_t>(256 * font->height),
          "one glyph for every character");
  Require(host::vga::MissingGlyphs(*font) == static_cast<int>(font->missing.count()),
          "the count of missing glyphs");
  Require(!font->Pixel(65, -1, 0) && !font->Pixel(65, 0, font->height) && !font->Pixel(256, 0, 0),
          "nothing outside a glyph");
  return 0;
}
