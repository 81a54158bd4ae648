#include "clock_panel.h"

#include <QEvent>
#include <QPainter>
#include <QTextLayout>
#include <QtMath>

#include <utility>

namespace
{
// The text keeps this far from the bevel, as the system's status panels keep it.
constexpr int TextMargin = 2;
// The unit that follows every clock reading; laid out as one piece, so its letters keep their
// kerning.
const QString Unit = QStringLiteral(" Sekunden");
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
    // One clock reading follows another: the clock runs, and from now on its texts are set from
    // pieces. The first text, shown at start-up, is laid out whole, as a label would.
    if (!m_clockRunning && isClockReading(m_text) && isClockReading(text))
        m_clockRunning = true;
    const QString before = std::exchange(m_text, text);
    // The bevel stays as it is: only the text is painted again, and only where it changed.
    update(changedArea(before, m_text));
}

void ClockPanel::setAlignment(Qt::Alignment alignment)
{
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    update(textArea());
}

QSize ClockPanel::sizeHint() const
{
    qreal width = 0;
    forEachPiece(
        m_text, [&width](const Piece &piece, qreal, qsizetype, qsizetype) { width += piece.advance; });
    const int frame = 2 * frameWidth();
    return {qCeil(width) + 2 * TextMargin + frame, fontMetrics().height() + frame};
}

QSize ClockPanel::minimumSizeHint() const
{
    const int frame = 2 * frameWidth();
    return {2 * TextMargin + frame, fontMetrics().height() + frame};
}

void ClockPanel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        m_unit.reset();
        m_characters.clear();
        m_whole.reset();
    }
    QFrame::changeEvent(event);
}

QRect ClockPanel::textArea() const
{
    return contentsRect().adjusted(TextMargin, 0, -TextMargin, 0);
}

ClockPanel::Piece ClockPanel::layOut(const QString &text) const
{
    QTextLayout layout(text, font());
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid())
        return {};
    Piece piece {layout.glyphRuns(), line.horizontalAdvance(), line.height(), {}};
    for (const QGlyphRun &run : std::as_const(piece.runs))
        piece.ink |= run.boundingRect();
    return piece;
}

const ClockPanel::Piece &ClockPanel::character(char32_t codePoint) const
{
    auto found = m_characters.find(codePoint);
    if (found == m_characters.end())
        found = m_characters.emplace(codePoint, layOut(QString::fromUcs4(&codePoint, 1))).first;
    return found->second;
}

bool ClockPanel::isClockReading(const QString &text)
{
    return text.endsWith(Unit);
}

template<typename Visit> void ClockPanel::forEachPiece(const QString &text, Visit &&visit) const
{
    if (!m_clockRunning || !isClockReading(text)) {
        if (!m_whole || m_whole->first != text)
            m_whole.emplace(text, layOut(text));
        visit(m_whole->second, 0, 0, text.size());
        return;
    }
    qreal x = 0;
    const qsizetype numberLength = text.size() - Unit.size();
    for (qsizetype i = 0; i < numberLength; ++i) {
        const qsizetype start = i;
        char32_t codePoint = text.at(i).unicode();
        // A character outside the Basic Multilingual Plane takes two UTF-16 units.
        if (QChar::isHighSurrogate(codePoint) && i + 1 < numberLength) {
            codePoint = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        const Piece &piece = character(codePoint);
        visit(piece, x, start, i + 1);
        x += piece.advance;
    }
    if (!m_unit)
        m_unit = layOut(Unit);
    visit(*m_unit, x, numberLength, text.size());
}

qreal ClockPanel::left(qreal width) const
{
    const QRect area = textArea();
    if (m_alignment & Qt::AlignRight)
        return area.right() + 1 - width;
    if (m_alignment & Qt::AlignHCenter)
        return area.left() + (area.width() - width) / 2;
    return area.left();
}

qreal ClockPanel::top(const QString &text) const
{
    qreal height = 0;
    forEachPiece(text,
        [&height](const Piece &piece, qreal, qsizetype, qsizetype) { height = qMax(height, piece.height); });
    const QRect area = textArea();
    return area.top() + (area.height() - height) / 2;
}

QRect ClockPanel::changedArea(const QString &before, const QString &after) const
{
    qreal widthBefore = 0, widthAfter = 0;
    forEachPiece(before,
        [&widthBefore](const Piece &piece, qreal, qsizetype, qsizetype) { widthBefore += piece.advance; });
    forEachPiece(after,
        [&widthAfter](const Piece &piece, qreal, qsizetype, qsizetype) { widthAfter += piece.advance; });
    if (before.size() != after.size() || widthBefore != widthAfter || top(before) != top(after))
        return textArea();
    // The same pieces stand at the same places before the first character that differs and, as the
    // widths are equal, after the last one. Between them, the ink of both texts is painted anew.
    qsizetype first = 0;
    while (first < after.size() && before.at(first) == after.at(first))
        ++first;
    qsizetype end = after.size();
    while (end > first && before.at(end - 1) == after.at(end - 1))
        --end;
    const QPointF origin(left(widthAfter), top(after));
    QRectF changed;
    for (const QString *text : {&before, &after}) {
        forEachPiece(*text, [&](const Piece &piece, qreal x, qsizetype pieceStart, qsizetype pieceEnd) {
            if (pieceEnd > first && pieceStart < end)
                changed |= piece.ink.translated(origin + QPointF(x, 0));
        });
    }
    // A pixel more on every side for the edges of the glyphs' smoothing.
    return changed.toAlignedRect().adjusted(-1, -1, 1, 1) & contentsRect();
}

void ClockPanel::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    if (!textArea().contains(event->rect()))
        drawFrame(&painter);

    qreal width = 0;
    forEachPiece(
        m_text, [&width](const Piece &piece, qreal, qsizetype, qsizetype) { width += piece.advance; });
    const QPointF origin(left(width), top(m_text));
    if (width > textArea().width())
        painter.setClipRect(textArea());
    painter.setPen(palette().color(foregroundRole()));
    // Only the pieces whose ink reaches into the part to paint: usually the last digits.
    const QRectF toPaint = event->rect();
    forEachPiece(m_text, [&](const Piece &piece, qreal x, qsizetype, qsizetype) {
        const QPointF at = origin + QPointF(x, 0);
        if (!piece.ink.translated(at).intersects(toPaint))
            return;
        for (const QGlyphRun &run : piece.runs)
            painter.drawGlyphRun(at, run);
    });
}
