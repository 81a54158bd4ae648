#include "clock_panel.h"

#include <QEvent>
#include <QPainter>
#include <QTextLayout>
#include <QtMath>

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
    m_text = text;
    // The bevel stays as it is: only the text is painted again.
    update(textArea());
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
    forEachPiece([&width](const Piece &piece) { width += piece.advance; });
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
    return {layout.glyphRuns(), line.horizontalAdvance(), line.height()};
}

const ClockPanel::Piece &ClockPanel::character(char32_t codePoint) const
{
    auto found = m_characters.find(codePoint);
    if (found == m_characters.end())
        found = m_characters.insert(codePoint, layOut(QString::fromUcs4(&codePoint, 1)));
    return *found;
}

template<typename Draw> void ClockPanel::forEachPiece(Draw &&draw) const
{
    if (!m_text.endsWith(Unit)) {
        if (!m_whole || m_whole->first != m_text)
            m_whole.emplace(m_text, layOut(m_text));
        draw(m_whole->second);
        return;
    }
    const qsizetype numberLength = m_text.size() - Unit.size();
    for (qsizetype i = 0; i < numberLength; ++i) {
        char32_t codePoint = m_text.at(i).unicode();
        // A character outside the Basic Multilingual Plane takes two UTF-16 units.
        if (QChar::isHighSurrogate(codePoint) && i + 1 < numberLength) {
            codePoint = QChar::surrogateToUcs4(m_text.at(i), m_text.at(i + 1));
            ++i;
        }
        draw(character(codePoint));
    }
    if (!m_unit)
        m_unit = layOut(Unit);
    draw(*m_unit);
}

void ClockPanel::paintEvent(QPaintEvent *event)
{
    const QRect area = textArea();
    QPainter painter(this);
    if (!area.contains(event->rect()))
        drawFrame(&painter);

    qreal width = 0;
    qreal height = 0;
    forEachPiece([&](const Piece &piece) {
        width += piece.advance;
        height = qMax(height, piece.height);
    });
    qreal x = area.left();
    if (m_alignment & Qt::AlignRight)
        x = area.right() + 1 - width;
    else if (m_alignment & Qt::AlignHCenter)
        x = area.left() + (area.width() - width) / 2;
    const qreal top = area.top() + (area.height() - height) / 2;

    if (width > area.width())
        painter.setClipRect(area);
    painter.setPen(palette().color(foregroundRole()));
    forEachPiece([&](const Piece &piece) {
        for (const QGlyphRun &run : piece.runs)
            painter.drawGlyphRun(QPointF(x, top), run);
        x += piece.advance;
    });
}
