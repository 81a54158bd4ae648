#include "web_services.h"

// The page's side of each service: imports that web/page_imports.js gives the core. Texts go both
// ways as UTF-8 ending in 0.
#define PAGE_IMPORT(name) __attribute__((import_name(name)))
extern "C" {
PAGE_IMPORT("setBrush") void pageSetBrush(int red, int green, int blue);
PAGE_IMPORT("fillRect") void pageFillRect(int left, int top, int width, int height);
PAGE_IMPORT("setStatusText") void pageSetStatusText(const char *text);
// The timer ticks every interval milliseconds while enabled.
PAGE_IMPORT("setMover") void pageSetMover(bool enabled, int interval);
PAGE_IMPORT("setMoveCursor") void pageSetMoveCursor(bool move);
// True when a left-button hold was on, which the box ends.
PAGE_IMPORT("endCapture") bool pageEndCapture();
// Returns once the player has dismissed the box (the call waits meanwhile), or once the page has
// told the player that it could not be shown.
PAGE_IMPORT("messageBox") void pageMessageBox(const char *text, const char *caption);
PAGE_IMPORT("separator") void pageSeparator(bool decimal, char *text, int size);
// The page's monotonic clock and its wall clock, in milliseconds.
PAGE_IMPORT("now") double pageNow();
PAGE_IMPORT("wallClock") double pageWallClock();
}

WebServices::WebServices(std::function<void()> endLeftHold)
    : m_endLeftHold(std::move(endLeftHold))
{
}

void WebServices::setBrushColor(Color color)
{
    pageSetBrush(color.red, color.green, color.blue);
}

Rect WebServices::clipRect()
{
    return {0, 0, FieldSize, FieldSize};
}

void WebServices::fillRect(const Rect &rect)
{
    pageFillRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

void WebServices::setStatusText(const std::string &text)
{
    pageSetStatusText(text.c_str());
}

bool WebServices::moverEnabled() const
{
    return m_moverEnabled;
}

void WebServices::setMoverEnabled(bool enabled)
{
    if (enabled == m_moverEnabled)
        return;
    m_moverEnabled = enabled;
    pageSetMover(enabled, TickInterval);
}

void WebServices::setImgCursor(Cursor cursor)
{
    if (cursor == m_cursor)
        return;
    m_cursor = cursor;
    pageSetMoveCursor(cursor == Cursor::crSizeAll);
}

void WebServices::messageBox(const std::string &text, const std::string &caption)
{
    // The box takes the pointer away from the field: a left-button hold ends with its release.
    if (pageEndCapture())
        m_endLeftHold();
    pageMessageBox(text.c_str(), caption.c_str());
}

std::uint32_t WebServices::getTickCount()
{
    // Whole milliseconds of the page's monotonic clock, wrapping as the 32-bit counter does.
    const double milliseconds = pageNow();
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(milliseconds));
}

void WebServices::randomize()
{
    // The page's wall clock in milliseconds: the C++ library's clock would bring its error
    // messages, and their formatting, into the page.
    m_random.seed(static_cast<std::uint64_t>(pageWallClock()));
}

int WebServices::random(int bound)
{
    return m_random.below(bound);
}

RegionalSeparators WebServices::regionalSeparators()
{
    if (!m_separatorsRead) {
        // Room for any separator a language has; a longer one is cut and then not used anyway.
        char decimal[16], grouping[16];
        pageSeparator(true, decimal, sizeof decimal);
        pageSeparator(false, grouping, sizeof grouping);
        m_separators = {decimal, grouping};
        m_separatorsRead = true;
    }
    return m_separators;
}

void WebServices::languageChanged()
{
    m_separatorsRead = false;
}
