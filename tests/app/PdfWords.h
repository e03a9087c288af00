#pragma once

// The words of a written PDF as a customer's viewer reads them, through
// pdftotext (poppler-utils), each with its box on the page; what pdfinfo and
// pdffonts say of it.

#include <QList>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <tuple>

namespace kestrix::testing {

struct PdfWord {
  QString text;
  QRectF box;  // points from the page's top-left corner
};

enum class WordOrder {
  // Top to bottom; words on one line keep the order the file gives them.
  TopToBottom,
  // By text, then top, then left: two files with the same words on the same
  // places list them alike, whatever order each writes them in.
  ByText,
};

// The words of the first page, none when the tool cannot read the file.
inline QList<PdfWord> PdfWords(const QString& pdf, WordOrder order)
{
  QProcess tool;
  tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
  if (!tool.waitForFinished(60000) || tool.exitCode() != 0)
    return {};
  static const QRegularExpression word(
      R"re(<word xMin="([^"]+)" yMin="([^"]+)" xMax="([^"]+)" yMax="([^"]+)">([^<]*)</word>)re");
  QList<PdfWord> words;
  const QString html = QString::fromUtf8(tool.readAllStandardOutput());
  for (auto it = word.globalMatch(html); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    words.append({m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                        QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
  }
  if (order == WordOrder::ByText)
    std::sort(words.begin(), words.end(), [](const PdfWord& a, const PdfWord& b) {
      return std::tuple(a.text, a.box.top(), a.box.left()) < std::tuple(b.text, b.box.top(), b.box.left());
    });
  else
    std::stable_sort(words.begin(), words.end(),
                     [](const PdfWord& a, const PdfWord& b) { return a.box.top() < b.box.top(); });
  return words;
}

// The words of every page, top to bottom on each, the first page first.
inline QList<QList<PdfWord>> PdfPageWords(const QString& pdf)
{
  QProcess tool;
  tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
  if (!tool.waitForFinished(60000) || tool.exitCode() != 0)
    return {};
  static const QRegularExpression word(
      R"re(<word xMin="([^"]+)" yMin="([^"]+)" xMax="([^"]+)" yMax="([^"]+)">([^<]*)</word>)re");
  QList<QList<PdfWord>> pages;
  const QString html = QString::fromUtf8(tool.readAllStandardOutput());
  const QStringList parts = html.split(QStringLiteral("<page "));
  for (qsizetype i = 1; i < parts.size(); ++i) {
    QList<PdfWord> words;
    for (auto it = word.globalMatch(parts[i]); it.hasNext();) {
      const QRegularExpressionMatch m = it.next();
      words.append({m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                          QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    std::stable_sort(words.begin(), words.end(),
                     [](const PdfWord& a, const PdfWord& b) { return a.box.top() < b.box.top(); });
    pages.append(words);
  }
  return pages;
}

// One value of pdfinfo ("Title", "Author" ...), empty when it has none.
inline QString PdfInfo(const QString& pdf, const QString& key)
{
  QProcess tool;
  tool.start(QStringLiteral("pdfinfo"), {pdf});
  if (!tool.waitForFinished(60000) || tool.exitCode() != 0)
    return {};
  for (const QString& line : QString::fromUtf8(tool.readAllStandardOutput()).split(QLatin1Char('\n')))
    if (line.startsWith(key + QLatin1Char(':')))
      return line.mid(key.size() + 1).trimmed();
  return {};
}

// The font lines of pdffonts, after its two heading lines.
inline QStringList PdfFonts(const QString& pdf)
{
  QProcess tool;
  tool.start(QStringLiteral("pdffonts"), {pdf});
  if (!tool.waitForFinished(60000) || tool.exitCode() != 0)
    return {};
  return QString::fromUtf8(tool.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
}

} // namespace kestrix::testing
