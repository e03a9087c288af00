#pragma once

#include "print/ReportTextLayout.h"

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace kestrix {

// Font of a report text element. Sizes are points, as on screen; the
// element is drawn at the report's zoom.
struct ReportFont {
  QString face;
  int size = 10;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  QColor color = Qt::black;

  // Height in pixels at 96 dots per inch, negative because the font is given
  // by its character height; the size rounded to whole pixels.
  int Height() const;
  // The character height on a page at a report's zoom, in page units.
  double PageHeight(double zoom) const;
};

// A printable element on a band. Its box is in page units, relative to the
// band's top-left corner, on the page of its number (the first is 0): the
// band is placed alike on every page, and each page prints its own elements.
class ReportElement {
public:
  virtual ~ReportElement() = default;

  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  int page = 0;
};

// A single text in its box.
class ReportLabel : public ReportElement {
public:
  ReportFont font;
  ReportAlignment alignment = ReportAlignment::Left;
  QString caption;
};

// Lines of text from the top of the box.
class ReportMemo : public ReportElement {
public:
  ReportFont font;
  ReportAlignment alignment = ReportAlignment::Left;
  QStringList lines;
};

enum class ReportShapeType { Rectangle, Circle, VerticalLine, HorizontalLine, TopAndBottom, RightAndLeft, RoundRect };
enum class ReportBrushStyle { Solid, Clear };

// A rule or frame. A solid brush fills the shape white before its outline.
class ReportShape : public ReportElement {
public:
  ReportShapeType shape = ReportShapeType::Rectangle;
  ReportBrushStyle brush = ReportBrushStyle::Solid;
};

// A picture at its natural size (its pixels scaled by the report's zoom),
// from the box's top-left corner or centred in it.
class ReportImage : public ReportElement {
public:
  QImage picture;
  bool center = false;
};

// A picture's size on a page at a report's zoom: its pixels times the zoom in
// whole percent, in whole page units. Printing and the PDF both use it.
QSize PictureSizeAtZoom(QSize pixels, double zoom);

// The band that holds the elements, placed on the page in page units.
class ReportBand {
public:
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  // Creates an element owned by and placed on the band; the band's child
  // order is the order of creation, which is also the drawing order.
  template <typename Element>
  Element& Add()
  {
    auto element = std::make_unique<Element>();
    Element& added = *element;
    m_elements.push_back(std::move(element));
    return added;
  }

  const std::vector<std::unique_ptr<ReportElement>>& Elements() const { return m_elements; }
  // How many pages the elements fill: one more than the last element's page,
  // and at least one.
  int PageCount() const;

private:
  std::vector<std::unique_ptr<ReportElement>> m_elements;
};

} // namespace kestrix
