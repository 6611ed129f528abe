// Checks of the report documents as other programs read them: well-formed
// XML by xmllint (Debian's libxml2-utils), and nothing that would reach
// outside the file.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "test_directory.h"

namespace kirnov {

// The path CMake found for xmllint, empty when there is none.
inline std::string xmllintProgram() {
#ifdef KIRNOV_XMLLINT
  return KIRNOV_XMLLINT;
#else
  return "";
#endif
}

// xmllint's verdict on the document: empty when it is well-formed XML,
// otherwise xmllint's messages.
inline std::string xmllintFaults(const std::string& document) {
  TestDirectory directory;
  putFile("document.xml", document);
  const std::string command = xmllintProgram() + " --noout document.xml 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return "xmllint could not be started";
  std::string messages;
  std::array<char, 512> buffer{};
  while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) {
    messages.append(buffer.data(), n);
  }
  const int status = ::pclose(pipe);
  if (status != 0 && messages.empty()) messages = "xmllint failed";
  return status == 0 ? std::string() : messages;
}

// At the top of a test that needs xmllint.
#define SKIP_WITHOUT_XMLLINT()  \
  if (xmllintProgram().empty()) \
  GTEST_SKIP() << "xmllint is not installed (Debian package libxml2-utils)"

// Nothing that a browser or viewer would fetch or run.
inline void expectSelfContained(const std::string& document) {
  for (const char* word : {"<script", "href", "src=", "url(", "@import", "<link", "<image",
                           "<iframe", "<object", "<embed"}) {
    EXPECT_EQ(document.find(word), std::string::npos) << word;
  }
}

// No coordinate or label made of a value that is not a number: no word
// "nan" or "inf" in any case.
inline void expectNoUndefinedNumbers(const std::string& document) {
  std::string word;
  for (std::size_t i = 0; i <= document.size(); ++i) {
    const char c = i < document.size() ? document[i] : ' ';
    if (std::isalpha(static_cast<unsigned char>(c))) {
      word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      continue;
    }
    EXPECT_TRUE(word != "nan" && word != "inf") << "before " << i;
    word.clear();
  }
}

// The numbers of the attribute value that starts at `start`, up to its
// closing quote, in order: points, path data, a coordinate.
inline std::vector<double> numbersFrom(const std::string& svg, std::size_t start) {
  std::vector<double> numbers;
  const char* at = svg.c_str() + start;
  while (*at && *at != '"') {
    char* end = nullptr;
    const double value = std::strtod(at, &end);
    if (end == at) {
      ++at;  // a separator: a blank, a comma or a path letter
      continue;
    }
    numbers.push_back(value);
    at = end;
  }
  return numbers;
}

// The numbers of the first attribute value after `start`, e.g. the path
// data after "<path class=\"jump\" d=\"".
inline std::vector<double> attributeNumbers(const std::string& svg, const std::string& start) {
  const std::size_t at = svg.find(start);
  return at == std::string::npos ? std::vector<double>() : numbersFrom(svg, at + start.size());
}

// The points of every polyline of a class, in order, as (x, y) pairs.
using Points = std::vector<std::pair<double, double>>;
inline std::vector<Points> polylines(const std::string& svg, const std::string& className) {
  std::vector<Points> lines;
  const std::string start = "<polyline class=\"" + className + "\" points=\"";
  for (std::size_t at = svg.find(start); at != std::string::npos; at = svg.find(start, at + 1)) {
    const std::vector<double> numbers = numbersFrom(svg, at + start.size());
    Points points;
    for (std::size_t i = 0; i + 1 < numbers.size(); i += 2)
      points.emplace_back(numbers[i], numbers[i + 1]);
    lines.push_back(points);
  }
  return lines;
}

// How often a piece of text occurs.
inline std::size_t occurrences(const std::string& text, const std::string& piece) {
  std::size_t count = 0;
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
    ++count;
  return count;
}

}  // namespace kirnov
