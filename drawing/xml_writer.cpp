#include "drawing/xml_writer.h"

#include <utility>

namespace kirnov {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the well-formed UTF-8 sequence at the start of text and its
// code point, or 0 when the bytes there are not one (overlong forms,
// surrogates and values beyond U+10FFFF included).
std::size_t sequenceAt(std::string_view text, char32_t& codePoint) {
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  }
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    codePoint = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    codePoint = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    codePoint = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  const auto second = static_cast<unsigned char>(text[1]);
  if (second < low || second > high) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (!isContinuation(byte)) return 0;
    codePoint = (codePoint << 6) | (byte & 0x3F);
  }
  return length;
}

// Characters a document may hold as they are: XML 1.0's Char without the
// control characters of C0 (but tab and line feed), DEL and C1.
bool isPrintable(char32_t c) {
  if (c == '\t' || c == '\n') return true;
  if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return false;
  return c != 0xFFFE && c != 0xFFFF;
}

std::string_view referenceFor(char c) {
  switch (c) {
    case '&':
      return "&amp;";
    case '<':
      return "&lt;";
    case '>':
      return "&gt;";
    case '"':
      return "&quot;";
    case '\'':
      return "&#39;";
    case '\r':
      return "&#13;";
    default:
      return {};
  }
}

// Printable ASCII that needs no reference: most of any document, copied
// in runs.
bool isPlainAscii(char c) {
  return c >= 0x20 && c < 0x7F && c != '&' && c != '<' && c != '>' && c != '"' && c != '\'';
}

void appendEscaped(std::string& out, std::string_view text) {
  while (!text.empty()) {
    std::size_t plain = 0;
    while (plain < text.size() && isPlainAscii(text[plain])) ++plain;
    out += text.substr(0, plain);
    text.remove_prefix(plain);
    if (text.empty()) break;
    char32_t codePoint = 0;
    const std::size_t length = sequenceAt(text, codePoint);
    if (length == 0) {
      out += kReplacement;
      text.remove_prefix(1);
      continue;
    }
    if (const std::string_view reference = referenceFor(text[0]); !reference.empty()) {
      out += reference;
    } else if (isPrintable(codePoint)) {
      out += text.substr(0, length);
    } else {
      out += kReplacement;
    }
    text.remove_prefix(length);
  }
}

}  // namespace

std::string escapeXml(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  appendEscaped(out, text);
  return out;
}

void XmlWriter::indent() { out_.append(2 * openNames_.size(), ' '); }

void XmlWriter::startTag(std::string_view name, XmlAttributes attributes) {
  indent();
  out_ += '<';
  out_ += name;
  for (const XmlAttribute& attribute : attributes) {
    out_ += ' ';
    out_ += attribute.name;
    out_ += "=\"";
    appendEscaped(out_, attribute.value);
    out_ += '"';
  }
}

void XmlWriter::open(std::string_view name, XmlAttributes attributes) {
  startTag(name, attributes);
  out_ += ">\n";
  openNames_.emplace_back(name);
}

void XmlWriter::close() {
  if (openNames_.empty()) return;
  const std::string name = std::move(openNames_.back());
  openNames_.pop_back();
  indent();
  out_ += "</" + name + ">\n";
}

void XmlWriter::empty(std::string_view name, XmlAttributes attributes) {
  startTag(name, attributes);
  out_ += "/>\n";
}

void XmlWriter::text(std::string_view name, XmlAttributes attributes, std::string_view content) {
  startTag(name, attributes);
  out_ += '>';
  appendEscaped(out_, content);
  out_ += "</";
  out_ += name;
  out_ += ">\n";
}

void XmlWriter::markup(std::string_view line) {
  indent();
  out_ += line;
  out_ += '\n';
}

std::string XmlWriter::finish() {
  while (!openNames_.empty()) close();
  return std::move(out_);
}

}  // namespace kirnov
