#include "app/PageImages.h"

namespace kestrix {

PageImages::PageImages(DocumentPage& page, PageSetup& pageSetup) : m_page(page), m_pageSetup(pageSetup) {}

void PageImages::EndImageMove()
{
  // The logo's move handle comes with the image commands; until it is shown
  // there is no move to end.
}

} // namespace kestrix
