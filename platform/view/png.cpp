/*
 * Builds a whole PNG file in memory: signature, IHDR, an optional iTXt description, one IDAT and
 * IEND. The rows, each prefixed with filter byte 0, are deflated by a greedy matcher that tries
 * two back-distances and writes fixed Huffman codes through a writer that fills each byte from its
 * lowest bit; Adler-32 closes the zlib stream and CRC-32 closes each chunk.
 */
#include "platform/view/png.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

namespace platform {

namespace {

// Table-driven CRC-32 as PNG chunks use it; the table is built once, on first call.
std::uint32_t Crc32(std::string_view bytes) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xFFFFFFFFu;
  for (const char b : bytes) c = table[(c ^ static_cast<std::uint8_t>(b)) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// For the single byte 1, a becomes 2 and b becomes 2, giving 0x00020002.
std::uint32_t Adler32(const std::vector<std::uint8_t>& bytes) {
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (const std::uint8_t v : bytes) {
    a = (a + v) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

void AppendBigEndian(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

// The length field counts only the data; the CRC covers type and data but not the length.
void AppendChunk(std::string& png, std::string_view type, std::string_view data) {
  AppendBigEndian(png, static_cast<std::uint32_t>(data.size()));
  std::string typed(type);
  typed += data;
  png += typed;
  AppendBigEndian(png, Crc32(typed));
}

// Bits written from the lowest of each byte up, as deflate wants them.
class BitWriter {
 public:
  explicit BitWriter(std::string& out) : out_(out) {}
  // Whole bytes leave from the bottom, so fewer than 8 bits stay pending and the 64-bit buffer
  // holds any 32-bit field on top of them.
  void Put(std::uint32_t bits, int count) {
    buffer_ |= static_cast<std::uint64_t>(bits) << filled_;
    filled_ += count;
    while (filled_ >= 8) {
      out_ += static_cast<char>(buffer_ & 0xFF);
      buffer_ >>= 8;
      filled_ -= 8;
    }
  }
  // A Huffman code, written from its highest bit.
  void PutCode(std::uint32_t code, int length) {
    std::uint32_t reversed = 0;
    // Huffman codes go out highest bit first, unlike other fields, so the code is reversed before
    // the lowest-first Put: 0b110 of length 3 becomes 0b011.
    for (int i = 0; i < length; ++i) reversed |= ((code >> i) & 1) << (length - 1 - i);
    Put(reversed, length);
  }
  void Flush() {
    if (filled_ > 0) Put(0, 8 - filled_);
  }

 private:
  std::string& out_;
  std::uint64_t buffer_ = 0;
  int filled_ = 0;
};

// The fixed literal/length codes of deflate.
void PutSymbol(BitWriter& bits, int symbol) {
  // Symbol 65 gives 0x30 + 65 = 0x71 in 8 bits; end-of-block 256 gives 0 in 7 bits.
  if (symbol < 144) {
    bits.PutCode(0x30 + symbol, 8);
  } else if (symbol < 256) {
    bits.PutCode(0x190 + symbol - 144, 9);
  } else if (symbol < 280) {
    bits.PutCode(symbol - 256, 7);
  } else {
    bits.PutCode(0xC0 + symbol - 280, 8);
  }
}

constexpr std::array<int, 29> kLengthBase{3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                          31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLengthExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                           2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> kDistanceBase{1,   2,   3,   4,   5,    7,    9,    13,   17,    25,
                                            33,  49,  65,  97,  129,  193,  257,  385,  513,   769,
                                            1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistanceExtra{0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6,
                                             6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

void PutMatch(BitWriter& bits, int length, int distance) {
  // l indexes the last base at or below the length: 12 gives l = 8, base 11, symbol 265, one extra
  // bit holding 1; 258 gives symbol 285. Distance 4 gives code 3, no extra bits.
  const auto l = static_cast<int>(std::upper_bound(kLengthBase.begin(), kLengthBase.end(), length) - kLengthBase.begin()) - 1;
  PutSymbol(bits, 257 + l);
  bits.Put(static_cast<std::uint32_t>(length - kLengthBase[l]), kLengthExtra[l]);
  const auto d =
      static_cast<int>(std::upper_bound(kDistanceBase.begin(), kDistanceBase.end(), distance) - kDistanceBase.begin()) - 1;
  bits.PutCode(static_cast<std::uint32_t>(d), 5);
  bits.Put(static_cast<std::uint32_t>(distance - kDistanceBase[d]), kDistanceExtra[d]);
}

// A zlib stream of `data` in one block of fixed codes. The only matches tried are the ones a
// picture repeats most: the pixel on the left (4 bytes back) and the row above (`row` back).
std::string Deflate(const std::vector<std::uint8_t>& data, std::size_t row) {
  std::string out("\x78\x01", 2);
  BitWriter bits(out);
  bits.Put(1, 1);  // the last block
  bits.Put(1, 2);  // fixed codes
  constexpr std::size_t kLongest = 258;
  constexpr std::size_t kFarthest = 32768;
  // The row distance is kept only when it differs from 4 and fits deflate's window.
  std::vector<std::size_t> distances{4};
  if (row > 4 && row <= kFarthest) distances.push_back(row);
  for (std::size_t i = 0; i < data.size();) {
    std::size_t best = 0;
    std::size_t bestDistance = 0;
    for (const std::size_t distance : distances) {
      // Copies may overlap what they produce, so a run of one repeated pixel matches at distance
      // 4, up to 258 bytes at a time.
      if (distance > i) continue;
      const std::size_t limit = std::min(kLongest, data.size() - i);
      std::size_t n = 0;
      while (n < limit && data[i + n] == data[i + n - distance]) ++n;
      if (n > best) {
        best = n;
        bestDistance = distance;
      }
    }
    // Deflate's shortest match is 3 bytes; on a tie the earlier candidate, distance 4, stays,
    // since only a strictly longer run replaces it.
    if (best >= 3) {
      PutMatch(bits, static_cast<int>(best), static_cast<int>(bestDistance));
      i += best;
    } else {
      PutSymbol(bits, data[i]);
      ++i;
    }
  }
  PutSymbol(bits, 256);
  bits.Flush();
  AppendBigEndian(out, Adler32(data));
  return out;
}

}  // namespace

// Expects rgba to hold width × height × 4 bytes, rows with no padding.
std::string EncodePng(int width, int height, const std::uint8_t* rgba, const std::string& description) {
  std::string png("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  AppendBigEndian(header, static_cast<std::uint32_t>(width));
  AppendBigEndian(header, static_cast<std::uint32_t>(height));
  header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no filter, no interlace
  AppendChunk(png, "IHDR", header);
  if (!description.empty()) {
    // Keyword, no compression, no language, no translated keyword, then the UTF-8 text.
    AppendChunk(png, "iTXt", std::string("Description\0\0\0\0\0", 16) + description);
  }
  // Each row starts with its filter byte: 0, none.
  const std::size_t stride = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> rows;
  rows.reserve((stride + 1) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    rows.push_back(0);
    const std::uint8_t* row = rgba + stride * static_cast<std::size_t>(y);
    rows.insert(rows.end(), row, row + stride);
  }
  // The stride plus the filter byte makes a match compare the same column one row up: width 10
  // gives 41.
  AppendChunk(png, "IDAT", Deflate(rows, stride + 1));
  AppendChunk(png, "IEND", "");
  return png;
}

}  // namespace platform
