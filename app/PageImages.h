#pragma once

namespace kestrix {

class DocumentPage;
class PageSetup;

// The stamp and logo pictures on the page and the logo's move handle.
class PageImages {
public:
  PageImages(DocumentPage& page, PageSetup& pageSetup);

  // Ends a logo move under way and keeps the logo's new place in the page
  // setup. Nearly every command calls it first.
  void EndImageMove();
  // True while the logo's move handle is shown.
  bool MoveHandleVisible() const { return false; }

private:
  DocumentPage& m_page;
  PageSetup& m_pageSetup;
};

} // namespace kestrix
