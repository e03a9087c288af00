#pragma once

// Reads PDF files back through the poppler tools, as a customer's viewer
// would: words with their boxes in points from the page's top-left corner,
// page facts, fonts, and pages rendered to pictures.

#include "tests/TextPrinting.h"

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace kestrix::test {

struct PdfWord {
  QString text;
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

inline QByteArray RunTool(const QString& program, const QStringList& arguments)
{
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
    ADD_FAILURE() << program.toStdString() << " did not run (scripts/install-deps.sh installs it)";
    return {};
  }
  EXPECT_EQ(process.exitCode(), 0) << program.toStdString() << ": "
                                   << process.readAllStandardError().toStdString();
  return process.readAllStandardOutput();
}

// Words of every page.
inline std::vector<std::vector<PdfWord>> PdfWords(const QString& pdf)
{
  const QString html = QString::fromUtf8(RunTool("pdftotext", {"-bbox", pdf, "-"}));
  std::vector<std::vector<PdfWord>> pages;
  static const QRegularExpression tag(
      R"re(<page |<word xMin="([^"]+)" yMin="([^"]+)" xMax="([^"]+)" yMax="([^"]+)">([^<]*)</word>)re");
  for (auto it = tag.globalMatch(html); it.hasNext();) {
    const QRegularExpressionMatch match = it.next();
    if (match.captured(0) == "<page ") {
      pages.emplace_back();
      continue;
    }
    QString text = match.captured(5);
    text.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&apos;", "'").replace("&amp;", "&");
    if (!pages.empty())
      pages.back().push_back({text, match.captured(1).toDouble(), match.captured(2).toDouble(),
                              match.captured(3).toDouble(), match.captured(4).toDouble()});
  }
  return pages;
}

// One value of pdfinfo, such as "Pages" or "Page size".
inline QString PdfInfo(const QString& pdf, const QString& key)
{
  const QString info = QString::fromUtf8(RunTool("pdfinfo", {pdf}));
  for (const QString& line : info.split('\n'))
    if (line.startsWith(key + ':'))
      return line.mid(key.size() + 1).trimmed();
  return {};
}

// The font lines of pdffonts, after its two heading lines.
inline QStringList PdfFonts(const QString& pdf)
{
  QStringList lines = QString::fromUtf8(RunTool("pdffonts", {pdf})).split('\n', Qt::SkipEmptyParts);
  return lines.mid(2);
}

// The first page rendered at the given resolution.
inline QImage RenderFirstPage(const QString& pdf, int dotsPerInch)
{
  QTemporaryDir dir;
  const QString stem = dir.filePath("page");
  RunTool("pdftoppm", {"-png", "-r", QString::number(dotsPerInch), "-singlefile", pdf, stem});
  return QImage(stem + ".png");
}

} // namespace kestrix::test
