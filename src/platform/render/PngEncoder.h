#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/render/FrameSource.h"

namespace engine {

// Encodes a picture as a PNG file (8-bit RGB, no alpha) a band of rows at a time, so that the
// work can go to a worker thread or, where there are none, be spread over frames. Each row takes
// the PNG filter that leaves the smallest differences; the filtered rows are deflated with LZ77
// matches over the last 32 KB and the fixed Huffman codes.
class PngEncoder {
 public:
  explicit PngEncoder(FramePixels picture);

  // Encodes up to `rows` more rows (all of them, at most); true once the file is complete.
  bool EncodeRows(int rows);
  bool Done() const { return done_; }
  int RowsLeft() const { return picture_.height - rowsFiltered_; }
  // The whole file once Done; empty before.
  std::vector<std::uint8_t> TakePng();

 private:
  class BitWriter {
   public:
    explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}
    // The low `count` bits of `bits`, least significant first.
    void Put(std::uint32_t bits, int count);
    // A Huffman code, sent most significant bit first.
    void PutCode(std::uint32_t code, int length);
    void Flush();

   private:
    std::vector<std::uint8_t>& out_;
    std::uint64_t buffer_ = 0;
    int count_ = 0;
  };

  void FilterRow(int row);
  // Deflates the filtered bytes up to `end`, keeping the last 258 for matches unless `last`.
  void Deflate(std::size_t end, bool last);
  void PutLiteral(int byte);
  void PutMatch(int length, int distance);
  void FinishFile();
  const std::uint8_t* Row(int row) const;

  FramePixels picture_;
  int rowBytes_ = 0;  // width x 3
  int rowsFiltered_ = 0;
  // The row being filtered and the one above it in RGB, and the row under each of the five filters.
  std::vector<std::uint8_t> current_;
  std::vector<std::uint8_t> above_;
  std::array<std::vector<std::uint8_t>, 5> candidates_;
  std::vector<std::uint8_t> filtered_;  // each row: its filter byte, then rowBytes_ bytes
  std::size_t deflated_ = 0;            // bytes of filtered_ already coded
  std::vector<std::int32_t> head_;      // by hash of three bytes: the last position, or -1
  std::vector<std::int32_t> previous_;  // by position mod 32 KB: the position before with that hash
  std::uint32_t adlerA_ = 1;
  std::uint32_t adlerB_ = 0;
  std::vector<std::uint8_t> compressed_;  // the zlib stream
  BitWriter bits_{compressed_};
  std::vector<std::uint8_t> png_;
  bool done_ = false;
};

}  // namespace engine
