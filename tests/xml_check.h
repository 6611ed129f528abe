// Checks of the report documents as other programs read them: well-formed
// XML by xmllint (Debian's libxml2-utils), and nothing that would reach
// outside the file.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <regex>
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

// No coordinate or label made of a value that is not a number.
inline void expectNoUndefinedNumbers(const std::string& document) {
  const std::regex undefined("\\b(nan|inf|NAN|INF)\\b");
  EXPECT_FALSE(std::regex_search(document, undefined));
}

// The points of every polyline of a class, in order, as (x, y) pairs.
using Points = std::vector<std::pair<double, double>>;
inline std::vector<Points> polylines(const std::string& svg, const std::string& className) {
  std::vector<Points> lines;
  const std::regex element("<polyline class=\"" + className + "\" points=\"([^\"]*)\"");
  const std::regex pair("(-?[0-9.]+),(-?[0-9.]+)");
  for (std::sregex_iterator it(svg.begin(), svg.end(), element), end; it != end; ++it) {
    Points points;
    const std::string text = (*it)[1];
    for (std::sregex_iterator p(text.begin(), text.end(), pair); p != end; ++p) {
      points.emplace_back(std::stod((*p)[1]), std::stod((*p)[2]));
    }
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
