// XML text from anything a file or a keyboard can hold: markup characters
// as references, and bytes that would make the document ill-formed replaced.
#include "drawing/xml_writer.h"

#include <gtest/gtest.h>

#include <string>

namespace kirnov {
namespace {

const std::string kReplacement = "\xEF\xBF\xBD";

TEST(EscapeXml, MarkupAndControlCharactersAndBrokenUtf8) {
  const struct {
    std::string text, escaped;
  } cases[] = {
      {"<A&B>", "&lt;A&amp;B&gt;"},
      {"say \"it's\"", "say &quot;it&#39;s&quot;"},
      {"&amp;", "&amp;amp;"},
      {"tab\tand\nline", "tab\tand\nline"},
      {"cr\r", "cr&#13;"},
      {std::string("nul\0end", 7), "nul" + kReplacement + "end"},
      {"bell\x07 esc\x1b[2J del\x7f",
       "bell" + kReplacement + " esc" + kReplacement + "[2J del" + kReplacement},
      {"\xC2\x9B"
       "c1",
       kReplacement + "c1"},  // C1 control (CSI)
      {"25\xC2\xB0"
       "C \xE2\x88\x86p",
       "25\xC2\xB0"
       "C \xE2\x88\x86p"},                       // degree sign, increment
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},  // beyond the BMP
      {"latin1 \xE9t\xE9", "latin1 " + kReplacement + "t" + kReplacement},
      {"\xC0\xAF", kReplacement + kReplacement},                     // overlong "/"
      {"\xED\xA0\x80", kReplacement + kReplacement + kReplacement},  // a surrogate
      {"\xEF\xBF\xBE", kReplacement},                                // U+FFFE, no XML character
      {"cut \xE2\x88", "cut " + kReplacement + kReplacement},
  };
  for (const auto& c : cases) EXPECT_EQ(escapeXml(c.text), c.escaped) << c.text;
}

TEST(XmlWriter, NestsIndentsAndEscapesAttributesAndText) {
  XmlWriter writer;
  writer.open("svg", {{"xmlns", "http://www.w3.org/2000/svg"}});
  writer.empty("rect", {{"class", "a\"b"}});
  writer.text("text", {{"x", "1"}}, "<A&B>");
  writer.open("g");
  writer.text("pre", "line 1\nline 2");
  EXPECT_EQ(writer.finish(),
            "<svg xmlns=\"http://www.w3.org/2000/svg\">\n"
            "  <rect class=\"a&quot;b\"/>\n"
            "  <text x=\"1\">&lt;A&amp;B&gt;</text>\n"
            "  <g>\n"
            "    <pre>line 1\nline 2</pre>\n"
            "  </g>\n"
            "</svg>\n");
}

}  // namespace
}  // namespace kirnov
