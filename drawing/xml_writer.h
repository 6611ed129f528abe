// Building XML text (SVG pictures and the polyglot HTML page) with every
// piece of text escaped, so that a tag or a file name like <A&B> cannot
// change the structure of the document.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace kirnov {

// The text with & < > " ' as character references. Bytes that are not
// well-formed UTF-8, and characters that XML 1.0 does not allow or that are
// control characters (all of C0 but tab, line feed and carriage return, DEL
// and C1), come out as U+FFFD, so that any input gives a well-formed document.
std::string escapeXml(std::string_view text);

struct XmlAttribute {
  std::string_view name;
  std::string value;  // escaped when written
};
using XmlAttributes = std::initializer_list<XmlAttribute>;

// Elements written in order, each on a line of its own, indented by depth.
// Names are the caller's literals; attribute values and text are escaped.
class XmlWriter {
 public:
  void open(std::string_view name, XmlAttributes attributes = {});
  void close();  // the innermost open element
  void empty(std::string_view name, XmlAttributes attributes = {});
  // An element holding only text, written on one line as it is: the text
  // keeps its line feeds (for <pre>) and gains no blanks.
  void text(std::string_view name, XmlAttributes attributes, std::string_view content);
  void text(std::string_view name, std::string_view content) { text(name, {}, content); }
  // A line of markup that the caller vouches for, e.g. a document type.
  void markup(std::string_view line);

  // Every open element closed; the document so far.
  std::string finish();

 private:
  void startTag(std::string_view name, XmlAttributes attributes);
  void indent();

  std::string out_;
  std::vector<std::string> openNames_;
};

}  // namespace kirnov
