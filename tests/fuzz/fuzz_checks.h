// The checks the fuzz targets share: a broken property ends the run with
// its detail, a form may hold no control character but its line ends, and
// the markup the drawing code writes must read as XML does.
#pragma once

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace kirnov::fuzz {

[[noreturn]] inline void broken(const char* what, const std::string& detail) {
  std::fprintf(stderr, "fuzz: %s\n%s\n", what, detail.c_str());
  std::abort();
}

inline void checkControls(const std::string& form, const std::string& text, bool carriageReturns) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 && c != '\n' && !(carriageReturns && c == '\r')) || byte == 0x7F)
      broken("a form holds a control character", form + ":\n" + text);
  }
}

inline bool isNameCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == ':' || c == '_';
}

// After '&': a reference to a named character of XML or a decimal one.
inline bool isReference(const std::string& text, std::size_t at) {
  for (const char* name : {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"})
    if (text.compare(at, std::strlen(name), name) == 0) return true;
  if (text.compare(at, 2, "&#") != 0) return false;
  std::size_t end = at + 2;
  while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
  return end > at + 2 && end < text.size() && text[end] == ';';
}

// The markup the drawing code writes, checked as XML reads it: every element
// closed in order, attribute values quoted, and no '<' or bare '&' in text or
// values. The declaration, the document type and the style sheet are the
// writer's own literals.
inline void checkMarkup(const std::string& form, const std::string& text) {
  std::vector<std::string> open;
  std::size_t at = 0;
  const auto fail = [&](const char* what) {
    broken(what, form + " at byte " + std::to_string(at) + ":\n" + text);
  };
  while (at < text.size()) {
    if (text[at] == '&' && !isReference(text, at)) fail("a bare & in the markup");
    if (text[at] != '<') {
      ++at;
      continue;
    }
    if (text.compare(at, 2, "<?") == 0 || text.compare(at, 2, "<!") == 0) {
      at = text.find('>', at);
      if (at == std::string::npos) fail("an unclosed declaration");
      continue;
    }
    const bool closing = text.compare(at, 2, "</") == 0;
    std::size_t end = at + (closing ? 2 : 1);
    const std::size_t nameStart = end;
    while (end < text.size() && isNameCharacter(text[end])) ++end;
    const std::string name = text.substr(nameStart, end - nameStart);
    if (name.empty()) fail("a < that starts no tag");
    bool quoted = false;
    for (; end < text.size() && (quoted || text[end] != '>'); ++end) {
      if (text[end] == '"') quoted = !quoted;
      if (quoted && text[end] == '<') fail("a < in an attribute value");
      if (quoted && text[end] == '&' && !isReference(text, end)) fail("a bare & in a value");
    }
    if (end == text.size()) fail("an unclosed tag");
    const bool empty = text[end - 1] == '/';
    if (closing) {
      if (open.empty() || open.back() != name) fail("an element closed out of order");
      open.pop_back();
    } else if (!empty) {
      open.push_back(name);
    }
    at = end + 1;
    if (!closing && name == "style") {  // the style sheet holds no markup
      at = text.find("</style>", at);
      if (at == std::string::npos) fail("an unclosed style sheet");
    }
  }
  if (!open.empty()) fail("an element left open");
  checkControls(form, text, false);
}

}  // namespace kirnov::fuzz
