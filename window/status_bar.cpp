#include "status_bar.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QtMath>
#include <qdrawutil.h>

namespace
{
// The bar keeps two pixels above its panel and draws a one-pixel bevel round it.
constexpr int PanelTopGap = 2;
constexpr int Bevel = 1;
constexpr int TextMargin = 2;
} // namespace

StatusBar::StatusBar(QWidget *parent)
    : QWidget(parent)
{
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button); // the system's button-face grey
    setForegroundRole(QPalette::ButtonText); // text in the matching button-text colour
    m_shownText.setTextFormat(Qt::PlainText);
}

void StatusBar::setPanelText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    // The clock changes every tick: repaint only inside the bevel, which stays as it is.
    update(textArea());
}

void StatusBar::setPanelAlignment(Qt::Alignment alignment)
{
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    update(panelRect());
}

void StatusBar::setFontFace(const QString &face)
{
    m_fontFace = face;
    applyFont();
}

void StatusBar::setFontCharacterHeight(int pixels)
{
    m_characterHeight = pixels;
    applyFont();
}

void StatusBar::applyFont()
{
    QFont chosen = font();
    // The stored face first; where it is missing, a face of the same kind that the system has.
    QStringList faces;
    if (!m_fontFace.isEmpty())
        faces << m_fontFace;
    faces << QStringLiteral("Verdana") << QStringLiteral("DejaVu Sans") << QStringLiteral("Liberation Sans");
    chosen.setFamilies(faces);
    chosen.setStyleHint(QFont::SansSerif);
    if (m_characterHeight > 0)
        chosen.setPixelSize(m_characterHeight);
    chosen.setWeight(QFont::Normal);
    chosen.setItalic(false);
    setFont(chosen);
    m_shownText.prepare(QTransform(), font());
    update();
}

QRect StatusBar::panelRect() const
{
    // The only panel is also the last one, and the last panel always reaches the bar's right edge.
    return QRect(0, PanelTopGap, width(), height() - PanelTopGap);
}

QRect StatusBar::textArea() const
{
    return panelRect().adjusted(Bevel + TextMargin, Bevel, -(Bevel + TextMargin), -Bevel);
}

void StatusBar::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect area = textArea();
    if (!area.contains(event->rect()))
        qDrawShadePanel(&painter, panelRect(), palette(), /*sunken=*/true, Bevel);

    // The clock changes every tick: its line is laid out once per new text, and drawn from that
    // layout, right-aligned by its measured width.
    if (m_shownText.text() != m_text) {
        m_shownText.setText(m_text);
        m_shownText.prepare(QTransform(), font());
    }
    const QSizeF textSize = m_shownText.size();
    const int textWidth = qCeil(textSize.width());
    int x = area.left();
    if (m_alignment & Qt::AlignRight)
        x = area.right() + 1 - textWidth;
    else if (m_alignment & Qt::AlignHCenter)
        x = area.left() + (area.width() - textWidth) / 2;
    const int top = area.top() + (area.height() - qRound(textSize.height())) / 2;
    if (textWidth > area.width())
        painter.setClipRect(area);
    painter.setPen(palette().color(foregroundRole()));
    painter.drawStaticText(QPoint(x, top), m_shownText);
}
