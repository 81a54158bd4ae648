#include "clock_panel.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>

namespace
{
// The text keeps this far from the bevel, as the system's status panels keep it.
constexpr int TextIndent = 2;

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The text with every digit made `digit`: texts of one shape have the same.
QString withDigits(QString text, QChar digit)
{
    for (QChar &c : text)
        if (isDigit(c))
            c = digit;
    return text;
}

struct Line {
    QList<QGlyphRun> glyphs;
    qreal advance;
    qreal height;
};

// One line of text, as Qt lays out the text of a label.
Line lineOf(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(0x01000000); // no wrapping
    layout.endLayout();
    return {layout.glyphRuns(), line.horizontalAdvance(), line.height()};
}

} // namespace

ClockPanel::ClockPanel(QWidget *parent)
    : QFrame(parent)
{
    setForegroundRole(QPalette::ButtonText); // the text colour of the system's panels
}

void ClockPanel::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    update(contentsRect()); // the bevel stays as it is
}

QRect ClockPanel::textArea() const
{
    return contentsRect().adjusted(0, 0, -TextIndent, 0);
}

void ClockPanel::placeGlyphs()
{
    const QRect area = textArea();
    if (m_placedFont == font() && m_placedIn == area && (m_placedText == m_text || swapDigits()))
        return;
    // Flush right and centred in height, where a label's style draws a line of this text.
    const Line line = lineOf(m_text, font());
    m_glyphs = line.glyphs;
    m_glyphsAt
        = QPointF(area.x() + area.width() - line.advance, area.y() + (area.height() - line.height) / 2);
    m_placedText = m_text;
    m_placedFont = font();
    m_placedIn = area;
    m_digitsInterchangeable.reset();
}

// Digits may be swapped only in one glyph a character, and only where every digit lays the shape
// out alike: the face's digits are one width, and none kerns differently with the separators. (A
// face whose digits are one width has no reason to kern them with each other.)
bool ClockPanel::digitsInterchangeable()
{
    if (m_digitsInterchangeable)
        return *m_digitsInterchangeable;
    bool swap = m_glyphs.size() == 1 && m_glyphs.front().glyphIndexes().size() == m_placedText.size();
    for (char16_t digit = u'0'; swap && digit <= u'9'; ++digit) {
        const QList<QGlyphRun> other = lineOf(withDigits(m_placedText, digit), font()).glyphs;
        swap = other.size() == 1 && other.front().positions() == m_glyphs.front().positions();
    }
    if (swap) {
        const QList<quint32> digits
            = m_glyphs.front().rawFont().glyphIndexesForString(QStringLiteral("0123456789"));
        std::copy(digits.begin(), digits.end(), m_digitGlyphs.begin());
    }
    m_digitsInterchangeable = swap;
    return swap;
}

bool ClockPanel::swapDigits()
{
    if (withDigits(m_text, u'0') != withDigits(m_placedText, u'0') || !digitsInterchangeable())
        return false;
    QList<quint32> glyphs = m_glyphs.front().glyphIndexes();
    for (qsizetype i = 0; i < m_text.size(); ++i)
        if (isDigit(m_text[i]))
            glyphs[i] = m_digitGlyphs[m_text[i].unicode() - u'0'];
    m_glyphs.front().setGlyphIndexes(glyphs);
    m_placedText = m_text;
    return true;
}

void ClockPanel::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    if (!contentsRect().contains(event->rect()))
        drawFrame(&painter);
    placeGlyphs();
    painter.setPen(palette().color(foregroundRole()));
    for (const QGlyphRun &run : std::as_const(m_glyphs))
        painter.drawGlyphRun(m_glyphsAt, run);
}
