// Escaping the control characters of a name before it is printed.
#include "shell/printable.h"

#include <cstdint>

namespace {

void escapeByte(std::string& out, unsigned char byte) {
  constexpr char Hex[] = "0123456789abcdef";
  out += "\\x";
  out += Hex[byte >> 4];
  out += Hex[byte & 15];
}

// The length of the well-formed UTF-8 sequence of two to four bytes at the start of text, and
// its code point; 0 when it is not one (a stray continuation byte, an overlong form, a
// surrogate, beyond U+10FFFF, or cut short).
size_t utf8Sequence(std::string_view text, uint32_t& codePoint) {
  auto byte = [&text](size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(0);
  size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  if (length == 0 || text.size() < length) {
    return 0;
  }
  codePoint = lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) {
      return 0;
    }
    codePoint = codePoint << 6 | (byte(i) & 0x3F);
  }
  constexpr uint32_t Least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (codePoint < Least[length] || codePoint > 0x10FFFF ||
      (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
    return 0;
  }
  return length;
}

}  // namespace

std::string printable(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  while (!name.empty()) {
    unsigned char byte = static_cast<unsigned char>(name[0]);
    size_t taken = 1;
    uint32_t codePoint = 0;
    if (byte == '\n') {
      out += "\\n";
    } else if (byte == '\r') {
      out += "\\r";
    } else if (byte == '\t') {
      out += "\\t";
    } else if (byte < 0x20 || byte == 0x7F) {
      escapeByte(out, byte);
    } else if (byte < 0x80) {
      out += static_cast<char>(byte);
    } else if ((taken = utf8Sequence(name, codePoint)) == 0 || codePoint <= 0x9F) {
      // A byte that is no letter, or a C1 control: in a terminal U+009B, say, starts an escape
      // sequence as ESC [ does.
      taken = taken == 0 ? 1 : taken;
      for (size_t i = 0; i < taken; ++i) {
        escapeByte(out, static_cast<unsigned char>(name[i]));
      }
    } else {
      out.append(name.substr(0, taken));
    }
    name.remove_prefix(taken);
  }
  return out;
}
