// The pictures of a system as hand-written SVG: the static pressure profile
// along the chain and the system curve of total drop against mass flow.
#pragma once

#include <string>

#include "drawing/plot_input.h"
#include "drawing/xml_writer.h"

namespace kirnov {

// An <svg> element, as it stands inside an HTML page.
void writeProfileSvg(XmlWriter& writer, const ProfilePlot& plot);
void writeCurveSvg(XmlWriter& writer, const CurvePlot& plot);

// A whole SVG file: the XML declaration and the <svg> element.
std::string profileSvgDocument(const ProfilePlot& plot);
std::string curveSvgDocument(const CurvePlot& plot);

}  // namespace kirnov
