/*
 * Moves RGBA8 pictures in and out of PNG through two interfaces of libpng: the simplified
 * png_image calls for reading and the classic write struct for writing. Read and Decode each open
 * their source and then share FinishRead, which sizes the pixels and frees libpng's state if the
 * read fails. The reason for a failure is written through `error` without a null test, so callers
 * must pass a string.
 */
#include "platform/render/PngFile.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace platform {

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The rest of a read that png_image_begin_read_* has started; `what` names the source in errors.
std::optional<TexturePixels> FinishRead(png_image& image, const std::string& what, std::string* error) {
  // Set before the buffer is sized, since PNG_IMAGE_SIZE works from the format: 4 bytes a pixel
  // here.
  image.format = PNG_FORMAT_RGBA;
  TexturePixels out;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.rgba.resize(PNG_IMAGE_SIZE(image));
  // A row stride of 0 means tightly packed rows, top row first.
  if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
    *error = what + ": " + image.message;
    png_image_free(&image);
    return std::nullopt;
  }
  return out;
}

}  // namespace

bool PngFile::Write(const std::string& path, const TexturePixels& pixels, std::string* error) {
  if (!pixels.valid()) {
    *error = "no picture to write";
    return false;
  }
  File file(std::fopen(path.c_str(), "wb"));
  if (!file) {
    *error = "cannot write " + path;
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    // Also reached when `png` itself is null, which the destroy call accepts.
    png_destroy_write_struct(&png, nullptr);
    *error = "libpng cannot start";
    return false;
  }
  // Built before setjmp, so a jump back cannot skip its construction.
  std::vector<png_bytep> rows(static_cast<size_t>(pixels.height));
  for (size_t y = 0; y < rows.size(); ++y)
    rows[y] = const_cast<png_bytep>(pixels.rgba.data() + y * static_cast<size_t>(pixels.width) * 4);
  // libpng reports failures by jumping back here.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    *error = "cannot encode " + path;
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(pixels.width), static_cast<png_uint_32>(pixels.height), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 9);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Bytes still buffered may fail to reach the disk only now, for instance when it is full, so
  // success waits for the flush.
  if (std::fflush(file.get()) != 0) {
    *error = "cannot write " + path;
    return false;
  }
  return true;
}

std::optional<TexturePixels> PngFile::Read(const std::string& path, std::string* error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    *error = path + ": " + image.message;
    return std::nullopt;
  }
  return FinishRead(image, path, error);
}

std::optional<TexturePixels> PngFile::Decode(const unsigned char* data, size_t size, std::string* error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!data || size == 0 || !png_image_begin_read_from_memory(&image, data, size)) {
    *error = std::string("a PNG in memory: ") + (data && size ? image.message : "no bytes");
    return std::nullopt;
  }
  return FinishRead(image, "a PNG in memory", error);
}

}  // namespace platform
