#include "zebmenu/host/vga/png_file.h"

#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace zeb::host::vga {

namespace {

// A name beside target that no other writer picks: this process's id and a count.
std::string TemporaryBeside(const std::string& target) {
  static std::atomic<unsigned> count{0};
  const std::size_t name = target.rfind('/') + 1;  // 0 without a slash
  return target.substr(0, name) + "." + target.substr(name) + "." + std::to_string(::getpid()) +
         "." + std::to_string(count++) + ".tmp";
}

std::string NotWritten(const std::string& path, const char* why) {
  return "Das Bild " + path + " lässt sich nicht schreiben (" + why + ").";
}

std::string NotRead(const std::string& path, const char* why) {
  return "Das Bild " + path + " lässt sich nicht lesen (" + why + ").";
}

}  // namespace

bool WritePng(const std::string& path, const Picture& picture, std::string& error) {
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.rgb.size() != static_cast<std::size_t>(picture.width) * picture.height * 3) {
    error = NotWritten(path, "Größe und Bildpunkte passen nicht zusammen");
    return false;
  }
  const std::string temporary = TemporaryBeside(path);
  // Made as any new file is, with the permissions the umask leaves.
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    error = NotWritten(path, std::strerror(errno));
    return false;
  }
  std::FILE* file = ::fdopen(fd, "wb");
  if (file == nullptr) {
    error = NotWritten(path, std::strerror(errno));
    ::close(fd);
    ::unlink(temporary.c_str());
    return false;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_RGB;
  // The simplified writer frees what it took, whether it succeeds or not.
  bool ok = png_image_write_to_stdio(&image, file, 0, picture.rgb.data(), 0, nullptr) != 0;
  if (!ok) error = NotWritten(path, image.message);
  if (ok && (std::fflush(file) != 0 || ::fsync(fd) != 0)) {
    ok = false;
    error = NotWritten(path, std::strerror(errno));
  }
  if (std::fclose(file) != 0 && ok) {
    ok = false;
    error = NotWritten(path, std::strerror(errno));
  }
  if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) {
    ok = false;
    error = NotWritten(path, std::strerror(errno));
  }
  if (!ok) ::unlink(temporary.c_str());
  return ok;
}

std::optional<Picture> ReadPng(const std::string& path, std::string& error) {
  // The simplified reader frees what it took when it fails and when it finishes.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
    error = NotRead(path, image.message);
    return std::nullopt;
  }
  if (image.format != PNG_FORMAT_RGB && image.format != PNG_FORMAT_RGBA) {
    png_image_free(&image);
    error = NotRead(path, "nur RGB und RGBA mit 8 Bit je Farbe");
    return std::nullopt;
  }
  Picture picture;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  // Zeroed: the alpha channel is taken away by drawing on what the buffer holds.
  picture.rgb.assign(static_cast<std::size_t>(image.width) * image.height * 3, 0);
  image.format = PNG_FORMAT_RGB;
  if (png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr) == 0) {
    error = NotRead(path, image.message);
    return std::nullopt;
  }
  return picture;
}

}  // namespace zeb::host::vga
