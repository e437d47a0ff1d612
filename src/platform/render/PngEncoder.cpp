/*
 * Turns a picture into a PNG file in memory, some rows per call. Each row is converted to RGB,
 * filtered and appended to one byte stream, which the deflate step codes as far as it can through
 * a bit writer. Both steps keep their place between calls, and rows go in order from the top, as
 * each is predicted from the one above. After the last row the checksum and PNG chunks are added,
 * the working buffers are dropped and the file can be taken.
 */
#include "platform/render/PngEncoder.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace engine {

namespace {

constexpr int kChannels = 3;
constexpr std::size_t kWindow = 32768;  // deflate's farthest match
constexpr int kMinMatch = 3;
constexpr int kMaxMatch = 258;
constexpr int kHashBits = 15;
constexpr int kChainLimit = 16;  // candidates tried per position: speed before the last byte

// Deflate's length codes 257..285: the shortest length of each and its extra bits.
constexpr int kLengthBase[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                               31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr int kLengthExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
// Its distance codes 0..29.
constexpr int kDistanceBase[] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                 33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr int kDistanceExtra[] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                  6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Inverting on the way in and out lets a result be passed back as `crc` to continue over more
// data; 0 starts a new sum.
std::uint32_t Crc32(std::uint32_t crc, const std::uint8_t* data, std::size_t size) {
  static const auto table = [] {
    std::array<std::uint32_t, 256> made{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      made[n] = c;
    }
    return made;
  }();
  crc = ~crc;
  for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// The length counts only the data, while the checksum covers type and data. `typeAt` is an index
// because the inserts may move the storage.
void PutChunk(std::vector<std::uint8_t>& out, std::string_view type, const std::vector<std::uint8_t>& data) {
  PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t typeAt = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  PutBigEndian(out, Crc32(0, out.data() + typeAt, out.size() - typeAt));
}

// Reads three bytes, so that many must be left. The top 15 bits of the product pick one of 32768
// chains; different triples can share one.
std::uint32_t Hash(const std::uint8_t* at) {
  const std::uint32_t three = std::uint32_t{at[0]} << 16 | std::uint32_t{at[1]} << 8 | at[2];
  return (three * 2654435761u) >> (32 - kHashBits);
}

// Ties must go to a, then b, then c, or a decoder would predict another value. With a = 10, b =
// 20, c = 15, p is 15 and c wins at distance 0.
int Paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a);
  const int pb = std::abs(p - b);
  const int pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

}  // namespace

// Deflate fills bytes from the lowest bit, so new bits go above those waiting. `bits` must have
// nothing set above `count`, or it would spill into what follows.
void PngEncoder::BitWriter::Put(std::uint32_t bits, int count) {
  buffer_ |= static_cast<std::uint64_t>(bits) << count_;
  count_ += count;
  while (count_ >= 8) {
    out_.push_back(static_cast<std::uint8_t>(buffer_));
    buffer_ >>= 8;
    count_ -= 8;
  }
}

// Huffman codes go out highest bit first, against the order of Put, so the code is mirrored: 0x30
// in 8 bits, 00110000, becomes 00001100.
void PngEncoder::BitWriter::PutCode(std::uint32_t code, int length) {
  std::uint32_t reversed = 0;
  for (int i = 0; i < length; ++i) reversed |= ((code >> i) & 1u) << (length - 1 - i);
  Put(reversed, length);
}

void PngEncoder::BitWriter::Flush() {
  if (count_ > 0) Put(0, 8 - count_);
}

PngEncoder::PngEncoder(FramePixels picture) : picture_(std::move(picture)) {
  // An empty picture is finished at once: EncodeRows returns true and TakePng gives no bytes.
  if (picture_.width <= 0 || picture_.height <= 0) {
    done_ = true;
    return;
  }
  rowBytes_ = picture_.width * kChannels;
  current_.assign(static_cast<std::size_t>(rowBytes_), 0);
  above_.assign(static_cast<std::size_t>(rowBytes_), 0);
  for (std::vector<std::uint8_t>& candidate : candidates_) candidate.resize(static_cast<std::size_t>(rowBytes_));
  filtered_.reserve(static_cast<std::size_t>(picture_.height) * (rowBytes_ + 1));
  head_.assign(std::size_t{1} << kHashBits, -1);
  previous_.assign(kWindow, -1);
  // Read as one number, 0x7801 is 31 x 991; zlib requires a multiple of 31.
  compressed_ = {0x78, 0x01};  // deflate, 32 KB window, no preset dictionary
  bits_.Put(1, 1);             // the last block, and the only one
  bits_.Put(1, 2);             // with the fixed Huffman codes
}

// Row 0 is the top one: in a bottom-up picture of height 4 it is stored row 3.
const std::uint8_t* PngEncoder::Row(int row) const {
  const int stored = picture_.bottomUp ? picture_.height - 1 - row : row;
  return picture_.bytes.data() + static_cast<std::size_t>(stored) * picture_.width * picture_.channels;
}

void PngEncoder::FilterRow(int row) {
  // The row in RGB beside the one above it (all zero above the first row).
  std::swap(current_, above_);
  const std::uint8_t* from = Row(row);
  if (picture_.channels == kChannels && !picture_.blueFirst) {
    std::memcpy(current_.data(), from, current_.size());
  } else {
    const std::size_t red = picture_.blueFirst ? 2 : 0;
    for (std::size_t to = 0; to < current_.size(); to += kChannels, from += picture_.channels) {
      current_[to] = from[red];
      current_[to + 1] = from[1];
      current_[to + 2] = from[2 - red];
    }
  }

  // The smallest sum of differences is a cheap guess at what compresses best; a tie keeps the
  // lower filter number. That number is also the type byte a decoder reads before the row.
  std::size_t best = 0;
  long bestCost = -1;
  for (std::size_t filter = 0; filter < candidates_.size(); ++filter) {
    std::uint8_t* out = candidates_[filter].data();
    long cost = 0;
    for (int i = 0; i < rowBytes_; ++i) {
      const int a = i >= kChannels ? current_[i - kChannels] : 0;
      const int b = above_[i];
      const int c = i >= kChannels ? above_[i - kChannels] : 0;
      int predicted = 0;
      switch (filter) {
        case 1: predicted = a; break;
        case 2: predicted = b; break;
        case 3: predicted = (a + b) / 2; break;
        case 4: predicted = Paeth(a, b, c); break;
        default: break;
      }
      // The difference wraps modulo 256, and the decoder's addition wraps back. 5 predicted as 10
      // gives 251, read as -5, a cost of 5.
      const auto value = static_cast<std::uint8_t>(current_[i] - predicted);
      out[i] = value;
      cost += std::abs(static_cast<int>(static_cast<std::int8_t>(value)));
    }
    if (bestCost < 0 || cost < bestCost) {
      bestCost = cost;
      best = filter;
    }
  }
  filtered_.push_back(static_cast<std::uint8_t>(best));
  filtered_.insert(filtered_.end(), candidates_[best].begin(), candidates_[best].end());
}

// Also takes 256, the end of the block, and the length codes 257 to 285. In the fixed code 200
// goes out as 0x1C8 in 9 bits, 256 as seven zeros.
void PngEncoder::PutLiteral(int value) {
  if (value < 144) {
    bits_.PutCode(0x30 + value, 8);
  } else if (value < 256) {
    bits_.PutCode(0x190 + value - 144, 9);
  } else if (value < 280) {
    bits_.PutCode(value - 256, 7);
  } else {
    bits_.PutCode(0xC0 + value - 280, 8);
  }
}

// Needs a length from 3 and a distance from 1, or the searches run off their tables. Each goes out
// as the largest base not above it, with the rest in extra bits: length 20 is code 269 (base 19)
// plus 1 in 2 bits, distance 100 is code 13 (base 97) plus 3 in 5 bits.
void PngEncoder::PutMatch(int length, int distance) {
  int code = 28;
  while (kLengthBase[code] > length) --code;
  PutLiteral(257 + code);
  bits_.Put(static_cast<std::uint32_t>(length - kLengthBase[code]), kLengthExtra[code]);
  int distanceCode = 29;
  while (kDistanceBase[distanceCode] > distance) --distanceCode;
  bits_.PutCode(static_cast<std::uint32_t>(distanceCode), 5);
  bits_.Put(static_cast<std::uint32_t>(distance - kDistanceBase[distanceCode]), kDistanceExtra[distanceCode]);
}

void PngEncoder::Deflate(std::size_t end, bool last) {
  // Before the last call the final 258 bytes wait, so that no match is cut short by rows not yet
  // filtered.
  const std::size_t stop = last ? end : (end > static_cast<std::size_t>(kMaxMatch) ? end - kMaxMatch : 0);
  const std::uint8_t* data = filtered_.data();
  const auto insert = [&](std::size_t at) {
    if (at + kMinMatch > end) return;
    const std::uint32_t hash = Hash(data + at);
    // Links to the previous position with this hash before replacing it as head, so a chain runs
    // from newest to oldest.
    previous_[at % kWindow] = head_[hash];
    head_[hash] = static_cast<std::int32_t>(at);
  };
  std::size_t at = deflated_;
  while (at < stop) {
    int bestLength = 0;
    std::size_t bestDistance = 0;
    if (at + kMinMatch <= end) {
      const int longest = static_cast<int>(std::min<std::size_t>(kMaxMatch, end - at));
      std::int32_t candidate = head_[Hash(data + at)];
      for (int tries = 0; candidate >= 0 && tries < kChainLimit; ++tries) {
        const auto from = static_cast<std::size_t>(candidate);
        // Deflate cannot express a greater distance, and the rest of the chain is older still.
        if (at - from > kWindow) break;
        // The match may run past `at` into bytes it produces itself: at distance 1 it repeats one
        // byte, which deflate allows.
        int length = 0;
        while (length < longest && data[from + length] == data[at + length]) ++length;
        // Equal lengths keep the nearer match, whose distance never takes more bits.
        if (length > bestLength) {
          bestLength = length;
          bestDistance = at - from;
          if (length == longest) break;
        }
        const std::int32_t next = previous_[from % kWindow];
        if (next >= candidate) break;  // an entry overwritten by a newer position
        candidate = next;
      }
    }
    if (bestLength >= kMinMatch) {
      PutMatch(bestLength, static_cast<int>(bestDistance));
      for (int k = 0; k < bestLength; ++k) insert(at + k);
      at += static_cast<std::size_t>(bestLength);
    } else {
      PutLiteral(data[at]);
      insert(at);
      ++at;
    }
  }
  // Adler-32 of what was coded now, in runs short enough that the sums cannot overflow.
  for (std::size_t i = deflated_; i < at;) {
    // The sum is over the filtered bytes, not the compressed ones, and stops at `at` so that each
    // byte counts once across calls.
    const std::size_t run = std::min<std::size_t>(5552, at - i);
    for (std::size_t k = 0; k < run; ++k) {
      adlerA_ += data[i + k];
      adlerB_ += adlerA_;
    }
    adlerA_ %= 65521;
    adlerB_ %= 65521;
    i += run;
  }
  deflated_ = at;
}

bool PngEncoder::EncodeRows(int rows) {
  if (done_) return true;
  // A negative count is taken as 0. Ten rows fed 4 at a time finish on the third call.
  const int until = std::min(picture_.height, rowsFiltered_ + std::max(rows, 0));
  for (; rowsFiltered_ < until; ++rowsFiltered_) FilterRow(rowsFiltered_);
  const bool last = rowsFiltered_ == picture_.height;
  Deflate(filtered_.size(), last);
  if (last) FinishFile();
  return done_;
}

void PngEncoder::FinishFile() {
  PutLiteral(256);  // the end of the block
  bits_.Flush();
  PutBigEndian(compressed_, adlerB_ << 16 | adlerA_);

  std::vector<std::uint8_t> header;
  PutBigEndian(header, static_cast<std::uint32_t>(picture_.width));
  PutBigEndian(header, static_cast<std::uint32_t>(picture_.height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, adaptive filters, no interlace
  png_ = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  PutChunk(png_, "IHDR", header);
  PutChunk(png_, "IDAT", compressed_);
  PutChunk(png_, "IEND", {});
  // What is left is only the file.
  std::vector<std::uint8_t>().swap(compressed_);
  std::vector<std::uint8_t>().swap(filtered_);
  std::vector<std::int32_t>().swap(head_);
  std::vector<std::int32_t>().swap(previous_);
  current_ = above_ = {};
  candidates_ = {};
  picture_.bytes = {};
  done_ = true;
}

// Moves the file out, so a second call gets an empty vector, as does a call before the last row.
std::vector<std::uint8_t> PngEncoder::TakePng() { return done_ ? std::move(png_) : std::vector<std::uint8_t>(); }

}  // namespace engine
