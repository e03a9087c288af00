/*
 * Compares a sender's captions with the designed ones in PageLabels to find which are still
 * samples.
 */
#include "core/SampleSender.h"

#include "core/PageLayout.h"

namespace kestrix {

namespace {

QString SampleCaption(const QString& labelName)
{
  for (const PageLabel& label : PageLabels())
    if (label.name == labelName)
      return label.caption;
  return {};
}

} // namespace

QStringList SampleSenderLines(const SenderCaptionOf& captionOf)
{
  QStringList lines;
  for (const char* name : kSenderLabelNames) {
    const QString label = QString::fromLatin1(name);
    const QString caption = captionOf(label);
    // Blanks around either text are ignored. An emptied caption never matches, since all nine
    // designed texts are non-empty.
    if (caption.trimmed() == SampleCaption(label).trimmed())
      lines << caption.trimmed();
  }
  return lines;
}

bool IsSampleSender(const SenderCaptionOf& captionOf)
{
  return SampleSenderLines(captionOf).size() == qsizetype(kSenderLabelNames.size());
}

} // namespace kestrix
