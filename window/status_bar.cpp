#include "status_bar.h"

#include <QPainter>
#include <QStyle>
#include <qdrawutil.h>

namespace {
// The classic status bar keeps two pixels above its panels and draws a one-pixel bevel round them.
constexpr int PanelTopGap = 2;
constexpr int Bevel = 1;
constexpr int TextMargin = 2;
} // namespace

StatusBar::StatusBar(QWidget *parent)
    : QWidget(parent)
{
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);  // clBtnFace
    setForegroundRole(QPalette::ButtonText);  // clBtnText
}

void StatusBar::setPanelText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    update(panelRect());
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
    update();
}

QRect StatusBar::panelRect() const
{
    // The only panel is also the last one, and the last panel always reaches the bar's right edge.
    return QRect(0, PanelTopGap, width(), height() - PanelTopGap);
}

void StatusBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect panel = panelRect();
    qDrawShadePanel(&painter, panel, palette(), /*sunken=*/true, Bevel);
    const QRect textArea = panel.adjusted(Bevel + TextMargin, Bevel, -(Bevel + TextMargin), -Bevel);
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(textArea, static_cast<int>(m_alignment) | Qt::TextSingleLine, m_text);
}
