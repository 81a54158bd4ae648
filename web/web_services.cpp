#include "web_services.h"

#include <emscripten.h>

#include <stdexcept>

// The page's side of each service, in web/page.js (the object quaderfluchtPage on the window).
// clang-format off
EM_JS(void, pageSetBrush, (int red, int green, int blue), {
    quaderfluchtPage.setBrush(red, green, blue);
});
EM_JS(void, pageFillRect, (int left, int top, int width, int height), {
    quaderfluchtPage.fillRect(left, top, width, height);
});
EM_JS(void, pageSetStatusText, (const char *text), {
    quaderfluchtPage.setStatusText(UTF8ToString(text));
});
EM_JS(void, pageSetMover, (bool enabled), {
    quaderfluchtPage.setMover(enabled);
});
EM_JS(void, pageSetMoveCursor, (bool move), {
    quaderfluchtPage.setMoveCursor(move);
});
EM_JS(bool, pageEndCapture, (), {
    return quaderfluchtPage.endCapture();
});
// Waits for the player to dismiss the box; 1 once dismissed, 0 when it could not be shown. A
// rejected promise would leave the game suspended for good, so every failure becomes the 0.
EM_ASYNC_JS(int, pageMessageBox, (const char *text, const char *caption), {
    try {
        await quaderfluchtPage.messageBox(UTF8ToString(text), UTF8ToString(caption));
        return 1;
    } catch (failure) {
        quaderfluchtPage.lastBoxFailure = String(failure);
        return 0;
    }
});
EM_JS(void, pageBoxFailure, (char *text, int size), {
    stringToUTF8(quaderfluchtPage.lastBoxFailure, text, size);
});
EM_JS(void, pageSeparator, (bool decimal, char *text, int size), {
    const separators = quaderfluchtPage.separators();
    stringToUTF8(decimal ? separators.decimal : separators.grouping, text, size);
});
EM_JS(void, pageShowError, (const char *text), {
    quaderfluchtPage.showError(UTF8ToString(text));
});
EM_JS(double, pageNow, (), {
    return performance.now();
});
EM_JS(double, pageWallClock, (), {
    return Date.now();
});
// clang-format on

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
    pageSetMover(enabled);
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
    if (!pageMessageBox(text.c_str(), caption.c_str())) {
        char failure[256];
        pageBoxFailure(failure, sizeof failure);
        throw std::runtime_error(failure);
    }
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

void WebServices::showError(const char *text)
{
    pageShowError(text);
}
