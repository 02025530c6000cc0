/*
 * Turns a canvas into PNG bytes in memory through libpng, then hands them to FileWriter. No file
 * is touched unless encoding succeeds.
 */
#include "PngWriter.h"

#include <png.h>

#include <vector>

#include "FileWriter.h"

namespace makecontent {

namespace {

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::string*>(png_get_io_ptr(png));
  out->append(reinterpret_cast<const char*>(data), length);
}

// Given a null flush callback, libpng may fall back to its stdio one, which would treat the string
// pointer as a FILE.
void noFlush(png_structp) {}

}  // namespace

bool PngWriter::encode(const Canvas& canvas, std::string& out) {
  out.clear();
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // Built before setjmp, so a libpng error that jumps back still leaves the vector to be destroyed
  // normally.
  std::vector<png_bytep> rows(static_cast<size_t>(canvas.height()));
  // libpng errors land here; out may already hold part of a picture, so use it only after true.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &out, appendBytes, noFlush);
  png_set_compression_level(png, 6);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_PAETH);
  png_set_IHDR(png, info, static_cast<png_uint_32>(canvas.width()), static_cast<png_uint_32>(canvas.height()), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  const png_byte* base = canvas.pixels().data();
  // Rows point straight into the canvas, 4 bytes a pixel: at width 10, row 3 starts at byte 120.
  for (int y = 0; y < canvas.height(); ++y)
    rows[static_cast<size_t>(y)] = const_cast<png_bytep>(base + static_cast<size_t>(y) * canvas.width() * 4);
  png_set_rows(png, info, rows.data());
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

bool PngWriter::write(const Canvas& canvas, const std::string& path) {
  std::string bytes;
  return encode(canvas, bytes) && FileWriter::write(path, bytes);
}

}  // namespace makecontent
